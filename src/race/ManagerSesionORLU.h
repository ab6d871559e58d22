#pragma once

#include "platform/Component.h"
#include "race/TipoSesion.h"

class JXSemaforo;

// The race scene's session sequencer, on the manager object (tag
// "ManagerPista"). Picks the first session from the stored game mode when the
// scene starts, holds the current session and its lap target, and moves on
// only when the track manager asks. Every session it sets restarts the lights.
class ManagerSesionORLU : public Component {
 public:
  TipoSesion sesionActual = TipoSesion::Practica;  // session being run
  int vueltasObjetivo = 99999;                     // laps the player must complete; 99999 until a session is set
  int posicionJugador = 0;                         // player's 1-based finishing position in the last session; written by the classification
  JXSemaforo* semaforo = nullptr;                  // scene setting: the lights restarted with each session

  void Start() override;

  void SesionPractica();
  void SesionClasificacion();
  void SesionSerie();
  void SesionFinal();
  // Qualifying → heat → final; does nothing in any other session.
  void SiguienteSesion();

 private:
  void Poner(TipoSesion sesion, int vueltas);
};
