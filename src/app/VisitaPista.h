#pragma once

#include <string>
#include <vector>

#include "race/AutoResultado.h"
#include "race/TipoSesion.h"

class CommandLine;
class JXHUD;
class JXManagerPista;
class JXResultados;
class ManagerSesionORLU;
class PilotoBot;

// A whole visit to a track without a window, as a player makes it: the
// choices are already stored; the visit hands the track to the loading scene
// "CargandoEscenas", lets the race scene load, puts the bot driver on the
// player's car, presses the HUD's next-session button whenever a results
// screen opens, and leaves through the HUD's exit button after the final (or,
// in practice, legends and time attack, after the bot's laps), so the game's
// own code pays prizes and scores the championship. Then it reports.
class VisitaPista {
 public:
  static constexpr double kMaxSegundosSesion = 1800.0;  // game seconds a session may take before the visit gives up

  struct Sesion {
    TipoSesion tipo = TipoSesion::Practica;  // the session
    int vueltasObjetivo = 0;                 // laps the player had to run (the bot's laps in practice modes)
    std::vector<AutoResultado> filas;        // its classification when it ended
    std::vector<std::string> parrilla;       // heat and final: car ids by grid slot at the start; else empty
  };

  // Runs the visit to the track whose key is given, with frames of the
  // given length; false (with the reason) when it could not end. With
  // maxCuadros of 0 or more the visit stops after that many frames, ended or not.
  bool Correr(const std::string& pista, float segundosCuadro, int vueltasPractica, int maxCuadros,
              std::string& error);

  std::vector<Sesion> sesiones;  // in the order they were run
  double segundosReales = 0.0;   // wall-clock seconds of the loop
  int autos = 0;                 // cars in the race scene: the player's and the computer-driven ones

  // Name of a session type as the summary writes it.
  static const char* NombreTipo(TipoSesion t);

 private:
  void Enganchar();
  // The cars' ids by the grid slot each stands on, front first.
  std::vector<std::string> Parrilla() const;
  void Registrar(TipoSesion tipo, int objetivo, const std::vector<AutoResultado>& filas);

  std::string pista_;
  PilotoBot* bot_ = nullptr;
  JXHUD* hud_ = nullptr;
  JXResultados* resultados_ = nullptr;
  ManagerSesionORLU* managerSesion_ = nullptr;
  JXManagerPista* managerPista_ = nullptr;
  std::vector<std::string> parrillaActual_;  // grid of the session being run
};
