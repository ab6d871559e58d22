#include "race/JXSemaforo.h"

#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "race/JXManagerPista.h"
#include "race/ManagerSesionORLU.h"
#include "race/TipoSesion.h"

void JXSemaforo::Start() {
  Apagar();
  tiempo = 0.0f;
  carreraLargada = false;
  estadoSemaforo = 0;
  tipoSesion = Claves::Sesion.Leer();
  managerPista = GetComponent<JXManagerPista>();
  managerSesion = GetComponent<ManagerSesionORLU>();
}

void JXSemaforo::Update() {
  tiempo += Time::deltaTime();
  if (!managerSesion) return;
  const TipoSesion sesion = managerSesion->sesionActual;
  if (!EnGrilla(sesion)) return;

  const float t = tiempo;
  if (t <= 3.0f) return;
  if (t <= 4.0f) {
    Encender(1);
    estadoSemaforo = 1;
  } else if (t <= 5.0f) {
    Encender(2);
    estadoSemaforo = 2;
  } else if (t <= 6.0f) {
    Encender(3);
    estadoSemaforo = 3;
  } else if (t <= 8.0f) {
    Encender(4);
    estadoSemaforo = 4;
  } else if (t <= 9.5f) {
    estadoSemaforo = 0;
    Largar();
  } else {
    // A single long frame can carry the clock from the held window straight
    // past the lights-out window; the start is given then too, or the field
    // would be held for the whole session.
    if (!carreraLargada) Largar();
    estadoSemaforo = 5;
  }
}

void JXSemaforo::ResetSemaforo() {
  tiempo = 0.0f;
  carreraLargada = false;
}

// Lights that are on stay on while the next comes on. The lower ones are
// switched on again each frame so that a long frame that skips a window still
// shows as many lights as the state says.
void JXSemaforo::Encender(int cuantas) {
  GameObject* luces[4] = {semaforoRojo0, semaforoRojo1, semaforoRojo2, semaforoRojo3};
  for (int i = 0; i < cuantas; ++i)
    if (luces[i]) luces[i]->SetActive(true);
}

void JXSemaforo::Apagar() {
  GameObject* luces[4] = {semaforoRojo0, semaforoRojo1, semaforoRojo2, semaforoRojo3};
  for (GameObject* luz : luces)
    if (luz) luz->SetActive(false);
}

void JXSemaforo::Largar() {
  carreraLargada = true;
  Apagar();
}
