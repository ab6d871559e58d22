#include "hud/JXSpotter.h"

#include <cstdio>

#include "data/Claves.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/UIText.h"
#include "race/JXResultados.h"
#include "race/JXSemaforo.h"
#include "race/JXTiempos.h"
#include "race/ManagerSesionORLU.h"
#include "vehicle/JXControlador.h"

void JXSpotter::Start() {
  evento_.reserve(64);
  if (!auto_) auto_ = GetComponent<JXControlador>();  // the template may add the controller after the overlay
  RutinaStart();
}

void JXSpotter::RutinaStart() {
  if (GameObject* manager = GameObject::FindWithTag("ManagerPista")) {
    managerSesion = manager->GetComponent<ManagerSesionORLU>();
    semaforo = manager->GetComponent<JXSemaforo>();
    resultados = manager->GetComponent<JXResultados>();
  }
  tipoSpotter = Claves::OpcionesSonidoSpotter.Leer();
  // Every call belongs to its session: a final after a heat gets its own
  // opening, last-lap and end-of-race calls.
  timeCooldown = 0.0f;
  avisoNafta = false;
  avisoSemaforo = false;
  avisoUV = false;
  avisoCarreraDone = false;
  timeAviso = 50.0f;
  largaronEnPantalla_ = false;
}

bool JXSpotter::EnCarrera() const {
  return managerSesion && EnGrilla(managerSesion->sesionActual);
}

void JXSpotter::Update() {
  const float dt = Time::deltaTime();
  // Opening call, once the timer reaches its delay (a clock landing exactly on it calls too).
  if (timeCooldown < cooldownEfectos) {
    timeCooldown += dt;
    if (timeCooldown >= cooldownEfectos) {
      timeCooldown = cooldownEfectos;
      BanderaVerde();
    }
  }

  if (timeAviso < kDuracionAviso) {
    avisoEnCurso = true;
    timeAviso += dt;
    if (objRadio) objRadio->SetActive(true);
  } else {
    avisoEnCurso = false;
    largaronEnPantalla_ = false;
    if (objRadio) objRadio->SetActive(false);
  }

  if (auto_ && !avisoNafta && auto_->getNaftaNivel() < 0.1f) {
    AvisoSinNafta();
    avisoNafta = true;
  }

  if (!EnCarrera()) return;

  if (!avisoSemaforo && semaforo && semaforo->carreraLargada) AvisoLargaron();

  if (!tiempos) return;
  const int objetivo = managerSesion->vueltasObjetivo;
  // The last lap starts with the race: in a one-lap race the call waits for
  // the start call to have had its time on the radio.
  if (!avisoUV && avisoSemaforo && !largaronEnPantalla_ && tiempos->vueltas + 1 >= objetivo) AvisoUltimaVuelta();
  if (!avisoCarreraDone && tiempos->vueltas >= objetivo) {
    if (resultados && resultados->getResultadoRace() > 1)
      AvisoCarreraOver();
    else
      AvisoGanador();  // first, or not classified
  }
}

void JXSpotter::Mostrar(std::string_view texto) {
  if (txtRadio) txtRadio->SetText(texto);
  timeAviso = 0.0f;
  largaronEnPantalla_ = false;
}

void JXSpotter::Sonar(std::string_view linea) {
  evento_.assign("event:/spotter/");
  char num[16];
  const int n = std::snprintf(num, sizeof num, "%d", tipoSpotter);
  evento_.append(num, static_cast<std::size_t>(n));
  evento_.append(linea);
  evento_.push_back(static_cast<char>('0' + Random::Range(0, 3)));
  Audio::PlayOneShot(evento_, transform()->position());
}

void JXSpotter::BanderaVerde() {
  if (!managerSesion) return;
  switch (managerSesion->sesionActual) {
    case TipoSesion::Practica:
      Mostrar("Bandera verde, pista habilitada!");
      Sonar("/verde");
      break;
    case TipoSesion::Clasificacion:
      Mostrar("Clasificacion: Tenes una sola vuelta para hacer el tiempo mas rapido. Vamos!");
      break;
    case TipoSesion::Serie:
      Mostrar("Serie: El puesto en el que termines sera tu posicion de largada para la final");
      break;
    default:
      break;
  }
}

void JXSpotter::AvisoSinNafta() {
  Mostrar("Te estas quedando sin nafta, entra a boxes cuanto antes");
  Sonar("/nafta");
}

void JXSpotter::AvisoLargaron() {
  if (!EnCarrera()) return;
  Mostrar("Verde verde verde! Largaron!");
  Sonar("/largaron");
  avisoSemaforo = true;
  largaronEnPantalla_ = true;
}

void JXSpotter::AvisoUltimaVuelta() {
  if (!EnCarrera()) return;
  Mostrar("Ultima vuelta");
  Sonar("/ultimavuelta");
  avisoUV = true;
}

void JXSpotter::AvisoGanador() {
  if (!EnCarrera()) return;
  Mostrar("Ganaste! Felicitaciones");
  Sonar("/carrerawin");
  avisoCarreraDone = true;
}

void JXSpotter::AvisoCarreraOver() {
  if (!EnCarrera()) return;
  Mostrar("Carrera terminada! Buen trabajo");
  Sonar("/carreraover");
  avisoCarreraDone = true;
}

void JXSpotter::AvisoRecord() {
  // The sequencer never runs a time-attack session (time attack runs as
  // practice), so the call follows the stored mode; a record is news enough
  // to replace a message on screen.
  if (Claves::Sesion.Leer() != 2) return;
  Mostrar("Nuevo record de vuelta!");
  Sonar("/record");
}
