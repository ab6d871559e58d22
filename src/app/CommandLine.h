#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a script asked for on the command line.
class CommandLine {
 public:
  bool help = false;                 // --help
  bool version = false;              // --version
  bool headless = false;             // --headless: no window, no sound device, as fast as possible
  int frames = -1;                   // --cuadros N: frames to run (-1: until closed; headless default below)
  double frameSeconds = 1.0 / 60.0;  // --paso S: simulated seconds per headless frame
  std::string dataDir;               // --datos DIR: preference store and saved files
  std::optional<uint32_t> seed;      // --semilla N: seeds the engine's generator
  std::string scene;                 // --escena NAME: scene to start in
  std::string capture;               // --captura FILE.png: writes the last frame drawn
  bool arbol = false;                // --arbol: prints the scene's object tree as JSON after its first frame

  static constexpr int kHeadlessDefaultFrames = 600;

  // False with a message for an unknown flag, a missing or bad value.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string HelpText();
};
