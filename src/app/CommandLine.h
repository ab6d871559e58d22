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
  std::string audioFile;             // --audio-archivo FILE.wav: headless, writes what the player would hear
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
  std::string pista;                  // --pista KEY: chosen track (its key)
  std::string nombre;                 // --nombre NAME: the player's name, stored as the name entry stores it
  std::optional<int> dificultad;      // --dificultad N: AI difficulty in percent
  std::optional<int> vueltasPractica;  // --vueltas-practica N: laps the bot runs in practice modes before leaving
  bool campeonatoNuevo = false;       // --campeonato-nuevo: draws up a new championship first
  bool bot = false;                   // --bot: in a window, the bot drives the player's car
  std::string teclas;                 // --teclas F:K,...: in a window, key K pressed at frame F (and released at the next)

  static constexpr int kHeadlessDefaultFrames = 600;
  static constexpr size_t kMaxQuoted = 100;  // characters of an argument an error message quotes

  // False with a message for an unknown flag, a missing, empty or bad value,
  // or flags that cannot go together. Only the form is checked here; the
  // choices are checked against the catalogue before anything is stored.
  static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
  static std::string HelpText();
  // An argument as an error message shows it: quoted, at most kMaxQuoted characters.
  static std::string Quote(const std::string& arg);
};
