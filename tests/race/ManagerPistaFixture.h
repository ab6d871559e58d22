#pragma once

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "race/JXSemaforo.h"
#include "race/ManagerSesionORLU.h"

// The smallest race manager object: the session sequencer and the start
// lights on an object tagged "ManagerPista", with four red lights as children.
class ManagerPistaFixture : public EngineFixture {
 protected:
  // Builds the object; the components start on the next frame.
  void Armar(bool conSemaforo = true) {
    manager = GameObject::Create("ManagerPista");
    manager->tag = "ManagerPista";
    sesion = manager->AddComponent<ManagerSesionORLU>();
    semaforo = manager->AddComponent<JXSemaforo>();
    GameObject** luces[4] = {&semaforo->semaforoRojo0, &semaforo->semaforoRojo1, &semaforo->semaforoRojo2,
                             &semaforo->semaforoRojo3};
    for (int i = 0; i < 4; ++i) {
      rojos[i] = GameObject::Create("Rojo" + std::to_string(i), manager->transform);
      *luces[i] = rojos[i];
    }
    if (conSemaforo) sesion->semaforo = semaforo;
  }

  // How many of the red lights are on, and whether they are the first ones.
  int Encendidas() const {
    int n = 0;
    for (GameObject* r : rojos) n += r->activeSelf() ? 1 : 0;
    for (int i = 0; i < n; ++i)
      if (!rojos[i]->activeSelf()) return -1;  // a gap: not a build-up from the first light
    return n;
  }

  GameObject* manager = nullptr;
  ManagerSesionORLU* sesion = nullptr;
  JXSemaforo* semaforo = nullptr;
  GameObject* rojos[4] = {};
};
