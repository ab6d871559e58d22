/*
 * Builds a CommandLine from the arguments after the program name, then answers help or version
 * itself (exit 0), stops with 2 on a parse error, or returns Application::Run's result.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!CommandLine::Parse(args, cl, error)) {
    std::fprintf(stderr, "largada: %s\nUsa 'largada --help' para ver las opciones.\n", error.c_str());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::HelpText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("largada %s\n", LARGADA_VERSION_TEXT);
    return 0;
  }
  return Application::Run(cl);
}
