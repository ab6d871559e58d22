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
  // Menu choices stored in the preference store before the scene loads.
  std::optional<int> sesion;          // --modo: stored game mode "Sesion"
  std::optional<int> modoLeyendas;    // --modo leyendas: 1, other modes 0
  std::string categoria;              // --categoria ID: stored category
  std::string autoJugador;            // --auto ID: stored player's car (id and its index in the category)
  std::optional<int> vueltas;         // --vueltas N: laps of the final
  std::optional<int> cantidadAutos;   // --autos 0..4: field size option
  std::optional<int> tipoCarrera;     // --tipo-carrera: 1 full weekend, 0 final only
  std::optional<int> clima;           // --clima: 0 sunny, 1 cloudy
  bool arbol = false;                // --arbol: prints the scene's object tree as JSON after its first frame

  static constexpr int kHeadlessDefaultFrames = 600;

  // False with a message for an unknown flag, a missing or bad value.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string HelpText();
};
