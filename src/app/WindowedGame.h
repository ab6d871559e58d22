#pragma once

#include <functional>

class CommandLine;

// The game in a window: opens it, prepares the scene (through the caller's
// preparation, the same one the headless run uses), then runs frames at the
// measured frame time, drawing each one and reading the devices, until the
// player closes the window or the asked number of frames has run. With a
// capture file the last frame is written as PNG and every frame advances a
// fixed 1/60 s, so a capture shows the same moment on any machine.
class WindowedGame {
 public:
  // prepare stores the choices and loads the first scene (false: exit with
  // its code); fallback runs when no window or GL context can be had.
  static int Run(const CommandLine& cl, const std::function<bool(int&)>& prepare,
                 const std::function<int()>& fallback);
};
