#pragma once

#include <string>

#include "EngineFixture.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"
#include "race/JXManagerPista.h"
#include "race/JXSemaforo.h"
#include "race/ManagerSesionORLU.h"
#include "vehicle/JXControlador.h"

// The smallest scene a controller runs in: a manager object tagged
// "ManagerPista" whose track manager, sequencer and lights are switched off
// (the test sets their state), and a weightless car body with four wheels
// and a gearbox, hanging in the air. The controller's commands and steps are
// called straight.
class AutoDePrueba : public EngineFixture {
 protected:
  void Armar(int modo = 0) {
    Claves::Sesion.Guardar(modo);
    GameObject* m = GameObject::Create("Manager");
    m->tag = "ManagerPista";
    pista = m->AddComponent<JXManagerPista>();
    sesion = m->AddComponent<ManagerSesionORLU>();
    semaforo = m->AddComponent<JXSemaforo>();
    pista->enabled = sesion->enabled = semaforo->enabled = false;

    autoObj = GameObject::Create("Auto");
    rb = autoObj->AddComponent<Rigidbody>();
    rb->useGravity = false;
    c = autoObj->AddComponent<JXControlador>();
    c->Auto = rb;
    const char* nombres[4] = {"DD", "DI", "TD", "TI"};
    WheelCollider** ruedas[4] = {&c->ColliderDD, &c->ColliderDI, &c->ColliderTD, &c->ColliderTI};
    for (int i = 0; i < 4; ++i) *ruedas[i] = GameObject::Create(nombres[i], autoObj->transform)->AddComponent<WheelCollider>();
    c->SetearCaja(4, std::make_shared<std::vector<int>>(std::vector<int>{30, 60, 90}), 7000, 4000, 8000, 1000, false, 120);
    c->SetearPotencias(500, 2000, 0.6f, 100, 0.01f);
    Frames(1, 0.02f);  // starts the controller
  }
  // Speed in the game's unit, given to the body.
  void Velocidad(float v) {
    rb->SetVelocity(Vector3(0, 0, v / JXControlador::kFactorVelocidad));
    c->Velocidad = v;
  }
  void Sesion(TipoSesion s, bool largada, bool movimiento = false) {
    sesion->sesionActual = s;
    semaforo->carreraLargada = largada;
    pista->largadaMovimiento = movimiento;
  }

  GameObject* autoObj = nullptr;
  Rigidbody* rb = nullptr;
  JXControlador* c = nullptr;
  JXManagerPista* pista = nullptr;
  ManagerSesionORLU* sesion = nullptr;
  JXSemaforo* semaforo = nullptr;
};
