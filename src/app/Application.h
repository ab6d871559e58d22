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
  // Opens the data folder and the store, checks and stores the command
  // line's choices, seeds the generator and (unless told not to) loads the
  // first scene. False, with the exit code, when the run is refused.
  static bool Prepare(const CommandLine& cl, int& exitCode, bool cargarEscena = true);
};
