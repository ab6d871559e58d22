#pragma once

#include <string>

#include "EngineFixture.h"
#include "ai/IASensor.h"
#include "ai/IAVelocidad.h"
#include "ai/VORIAManager.h"
#include "ai/VORIAv2.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"
#include "platform/Transform.h"
#include "race/JXSemaforo.h"
#include "race/ManagerSesionORLU.h"

// An AI car from the real template (not rigged, no physics ground) with a
// track root holding a straight racing line of `n` nodes 20 m apart along +z
// and a short pit path beside it, and a manager object with the session
// sequencer and the lights.
class AutoIAFixture : public EngineFixture {
 protected:
  void Armar(int nodosFastline = 10, int nodosBoxes = 4) {
    manager = GameObject::Create("ManagerPista");
    manager->tag = "ManagerPista";
    sesion = manager->AddComponent<ManagerSesionORLU>();
    semaforo = manager->AddComponent<JXSemaforo>();
    GameObject* pista = GameObject::Create("Pista");
    pista->tag = "Pista";
    GameObject* ia = GameObject::Create("IA", pista->transform);
    fastline = GameObject::Create("Fastline", ia->transform)->transform;
    boxes = GameObject::Create("Boxes", ia->transform)->transform;
    for (int i = 0; i < nodosFastline; ++i)
      GameObject::Create("F" + std::to_string(i), fastline)->transform->SetPosition({0, 0, 20.0f * i});
    for (int i = 0; i < nodosBoxes; ++i)
      GameObject::Create("B" + std::to_string(i), boxes)->transform->SetPosition({30, 0, 20.0f * i});
    car = Resources::Instantiate("Prefabs/Autos/IABase", {0, 0, -10}, Quaternion::identity());
    car->GetComponent<Rigidbody>()->useGravity = false;
    ia_ = car->GetComponent<VORIAv2>();
    m = car->GetComponent<VORIAManager>();
    sensor = car->transform->Find("Sensor")->gameObject->GetComponent<IASensor>();
    m->maxFreno = 1000.0f;
    m->maxTorque = 500.0f;
    m->distFrenoDelantero = 0.6f;
    m->nivelMotor = 1.0f;
    m->multiplicadorMotor = 1.0f;
  }
  // Starts everything, then puts the car in the given session.
  void Sesion(TipoSesion s) {
    Frames(1);
    switch (s) {
      case TipoSesion::Serie: sesion->SesionSerie(); break;
      case TipoSesion::Final: sesion->SesionFinal(); break;
      case TipoSesion::Clasificacion: sesion->SesionClasificacion(); break;
      default: sesion->SesionPractica(); break;
    }
    ia_->RutinaStart();
  }
  void Marcador(Transform* camino, int i, float v) { camino->GetChild(i)->gameObject->AddComponent<IAVelocidad>()->velocidad = v; }

  GameObject* manager = nullptr;
  ManagerSesionORLU* sesion = nullptr;
  JXSemaforo* semaforo = nullptr;
  Transform* fastline = nullptr;
  Transform* boxes = nullptr;
  GameObject* car = nullptr;
  VORIAv2* ia_ = nullptr;
  VORIAManager* m = nullptr;
  IASensor* sensor = nullptr;
};
