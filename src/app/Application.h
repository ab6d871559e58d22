#pragma once

class CommandLine;

// Runs the game as the command line asks: windowed play, or a headless run
// of a fixed number of simulated frames. Returns the process exit code.
class Application {
 public:
  static int Run(const CommandLine& cl);

 private:
  static int RunHeadless(const CommandLine& cl, const char* why);
  static int RunWindowed(const CommandLine& cl);
  static int RunTree(const CommandLine& cl);
  static bool Prepare(const CommandLine& cl, int& exitCode);
};
