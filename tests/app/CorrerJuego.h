#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "TestFolders.h"

// One run of the game binary without a display.
struct GameRun {
  int code;         // exit code (-1: did not exit normally)
  std::string out;  // stdout, and stderr too unless asked apart
};

// Runs the game binary with arguments; stdout and stderr together unless
// soloSalida. The player's data home is the given folder (a fresh one by default).
inline GameRun RunGame(const std::string& args, std::string dir = {}, bool soloSalida = false) {
  if (dir.empty()) dir = TestFolders::Fresh("cli");
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=") + dir + " " +
                    LARGADA_BINARY + " " + args + (soloSalida ? " 2>/dev/null" : " 2>&1");
  FILE* p = popen(cmd.c_str(), "r");
  GameRun r{-1, ""};
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
