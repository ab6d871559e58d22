#include "race/ManagerSesionORLU.h"

#include "data/Claves.h"
#include "platform/Log.h"
#include "race/JXSemaforo.h"

namespace {

// The heat runs half the final's laps, rounded up (3 gives 2, 1 gives 1).
// Integer arithmetic: exact for every stored value.
int VueltasSerie(int vueltasFinal) { return vueltasFinal / 2 + (vueltasFinal % 2 > 0 ? 1 : 0); }

}  // namespace

void ManagerSesionORLU::Start() {
  if (!semaforo) Log::Warning("ManagerSesionORLU: sin semáforo asignado; las sesiones no reinician la largada");

  const int modo = Claves::Sesion.Leer();
  switch (modo) {
    case 0:  // practice and legends
    case 2:  // time attack runs as an open practice
      SesionPractica();
      break;
    case 1:  // race: the full weekend, or the final alone
      if (Claves::OpcionesTipoCarrera.Leer() == 1)
        SesionClasificacion();
      else
        SesionFinal();
      break;
    case 3:  // championship races are always a full weekend
      SesionClasificacion();
      break;
    default:  // unknown mode: no session is set and the lights are left alone
      break;
  }
  posicionJugador = 0;
}

void ManagerSesionORLU::SesionPractica() { Poner(TipoSesion::Practica, 0); }

void ManagerSesionORLU::SesionClasificacion() { Poner(TipoSesion::Clasificacion, 1); }

void ManagerSesionORLU::SesionSerie() { Poner(TipoSesion::Serie, VueltasSerie(Claves::OpcionesVueltas.Leer())); }

void ManagerSesionORLU::SesionFinal() { Poner(TipoSesion::Final, Claves::OpcionesVueltas.Leer()); }

void ManagerSesionORLU::SiguienteSesion() {
  if (sesionActual == TipoSesion::Serie)
    SesionFinal();
  else if (sesionActual == TipoSesion::Clasificacion)
    SesionSerie();
}

void ManagerSesionORLU::Poner(TipoSesion sesion, int vueltas) {
  sesionActual = sesion;
  vueltasObjetivo = vueltas;
  if (semaforo) semaforo->ResetSemaforo();
}
