#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "data/Claves.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicMaterial.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/WheelCollider.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXControles.h"

// The player's car of a race scene driven on a flat proving pad of one of the
// track's surfaces, far below the track, with the controller's commands given
// straight (the input component is switched off). One frame is one physics
// step of 0.02 s.
class PruebaManejo : public EngineFixture {
 protected:
  static constexpr float kDt = 0.02f;
  static constexpr float kAlturaPad = -300.0f;

  // Loads the track's scene in practice with the given car and finds it.
  bool Cargar(const std::string& pista, const std::string& idAuto, const std::string& categoria = "QX2023") {
    Claves::Sesion.Guardar(0);
    Claves::IDCategoria.Guardar(categoria);
    Claves::IDAutoPlayer.Guardar(idAuto);
    if (!SceneManager::LoadScene(pista)) return false;
    Frames(1, kDt);
    GameObject* o = GameObject::FindWithTag("AutoPlayer");
    if (!o) return false;
    autoObj = o;
    control = o->GetComponent<JXControlador>();
    rb = o->GetComponent<Rigidbody>();
    if (auto* c = o->GetComponent<JXControles>()) c->enabled = false;
    for (const char* n : {"Asfalto", "Pasto"}) {
      GameObject* pad = GameObject::Create(std::string("Pad") + n);
      auto* caja = pad->AddComponent<BoxCollider>();
      caja->size = {20000, 1, 20000};
      caja->center = {0, -0.5f, 0};
      caja->SetMaterial(PhysicMaterial(n, 0.8f, 0.8f));
      pad->transform->localPosition = {std::string(n) == "Asfalto" ? 0.0f : 40000.0f, kAlturaPad, 0};
    }
    return control && rb;
  }

  // Sets the car down at rest on a pad (0 asphalt, 1 grass) and lets it settle.
  void Poner(int pad) {
    const Vector3 p(pad == 0 ? 0.0f : 40000.0f, kAlturaPad + 0.05f, -9000.0f);
    rb->SetPosition(p);
    rb->SetRotation(Quaternion::identity());
    rb->SetVelocity(Vector3::zero());
    rb->SetAngularVelocity(Vector3::zero());
    control->SacarLimitador();
    control->SoltarAcelerador();
    control->SoltarFreno();
    control->ApretarDireccion(0);
    control->SacarReversa();
    for (int i = 0; i < 50; ++i) Paso();
  }

  void Paso() { Frames(1, kDt); }
  float KmH() const { return rb->velocity().magnitude() * 3.6f; }
  float Yaw() const { return rb->angularVelocity().y; }

  // Full throttle from rest: seconds to 100 km/h (99 if never).
  float CeroACien() {
    control->ApretarAcelerador(1);
    for (int i = 1; i <= 1500; ++i) {
      Paso();
      if (KmH() >= 100.0f) return static_cast<float>(i) * kDt;
    }
    return 99.0f;
  }

  // Full throttle until the speed settles; the top speed in the game's unit.
  float Maxima() {
    control->ApretarAcelerador(1);
    float anterior = 0.0f;
    for (int s = 0; s < 150; ++s) {
      for (int i = 0; i < 50; ++i) Paso();
      const float v = control->getVelocidad();
      if (s > 10 && v - anterior < 0.02f) return v;
      anterior = v;
    }
    return control->getVelocidad();
  }

  // Full throttle to the speed, then full brake: metres to a stop, and the
  // lowest ratio of a wheel's surface speed to the car's speed above 20 km/h
  // (0: a locked wheel).
  float Frenada(float kmh, float& rodadura) {
    control->ApretarAcelerador(1);
    for (int i = 0; i < 3000 && KmH() < kmh; ++i) Paso();
    control->SoltarAcelerador();
    control->ApretarFreno(1);
    const Vector3 inicio = rb->position();
    rodadura = 1.0f;
    WheelCollider* ruedas[4] = {control->getRuedaDD(), control->getRuedaDI(), control->getRuedaTD(),
                                control->getRuedaTI()};
    for (int i = 0; i < 1500 && rb->velocity().magnitude() > 0.3f; ++i) {
      Paso();
      const float v = rb->velocity().magnitude();
      if (v * 3.6f > 20.0f)
        for (WheelCollider* w : ruedas)
          rodadura = std::min(rodadura, std::fabs(w->rpm() * 2.0f * 3.14159265f / 60.0f * w->radius) / v);
    }
    control->SoltarFreno();
    return (rb->position() - inicio).magnitude();
  }

  // Turns at a speed held by throttle and brake: the highest lateral
  // acceleration (g, the part of the change of velocity across the path,
  // averaged over 0.2 s) over a slow sweep of the steering from 0 to full lock.
  float LateralPico(float kmh) {
    control->ApretarAcelerador(1);
    for (int i = 0; i < 3000 && KmH() < kmh; ++i) Paso();
    float pico = 0.0f;
    Vector3 antes = rb->velocity();
    float ventana[10] = {};
    for (int i = 0; i < 400; ++i) {
      control->ApretarDireccion(static_cast<float>(i) / 400.0f);
      Sostener(kmh);
      Paso();
      const Vector3 v = rb->velocity();
      const Vector3 a = (v - antes) / kDt;
      antes = v;
      const Vector3 dir = v.normalized();
      const Vector3 lat = a - dir * Vector3::Dot(a, dir);
      ventana[i % 10] = Vector3(lat.x, 0, lat.z).magnitude() / 9.81f;
      float m = 0.0f;
      for (float x : ventana) m += x;
      if (i >= 10) pico = std::max(pico, m / 10.0f);
    }
    control->ApretarDireccion(0);
    return pico;
  }

  // Overdriving: at a speed, full lock and full throttle for a while; then
  // hands off (no steering, throttle or brake). The largest slip angle
  // (degrees between heading and path) while overdriving, and the yaw rate
  // and uprightness after recovering.
  void Trompo(float kmh, float segundos, float& derrape, float& yawFinal, float& arriba, bool frenando = false) {
    control->ApretarAcelerador(1);
    for (int i = 0; i < 3000 && KmH() < kmh; ++i) Paso();
    derrape = 0.0f;
    control->ApretarDireccion(-1);
    for (int i = 0; i < 20; ++i) Paso();  // a flick: left first, then right
    control->ApretarDireccion(1);
    if (frenando) {
      control->SoltarAcelerador();
      control->ApretarFreno(1);
    }
    for (int i = 0; i < static_cast<int>(segundos / kDt); ++i) {
      Paso();
      const Vector3 v = rb->velocity();
      if (v.magnitude() < 3.0f) continue;
      const Vector3 f = autoObj->transform->forward();
      const float c = Vector3::Dot(Vector3(v.x, 0, v.z).normalized(), Vector3(f.x, 0, f.z).normalized());
      derrape = std::max(derrape, std::acos(std::clamp(c, -1.0f, 1.0f)) * 57.2958f);
    }
    control->SoltarAcelerador();
    control->SoltarFreno();
    control->ApretarDireccion(0);
    for (int i = 0; i < 250; ++i) Paso();
    yawFinal = std::fabs(Yaw());
    arriba = autoObj->transform->up().y;
  }

  // Throttle or brake toward a speed.
  void Sostener(float kmh) {
    const float e = kmh - KmH();
    if (e > 0) {
      control->SoltarFreno();
      control->ApretarAcelerador(std::clamp(e / 10.0f, 0.0f, 1.0f));
    } else {
      control->SoltarAcelerador();
      control->ApretarFreno(std::clamp(-e / 20.0f, 0.0f, 1.0f));
    }
  }

  GameObject* autoObj = nullptr;
  JXControlador* control = nullptr;
  Rigidbody* rb = nullptr;
};
