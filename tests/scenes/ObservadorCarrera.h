#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/IAIdentidad.h"
#include "ai/IASensor.h"
#include "ai/VORIAManager.h"
#include "ai/VORIAv2.h"
#include "platform/BoxCollider.h"
#include "platform/Rigidbody.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"
#include "platform/WheelHit.h"

// Watches a field of AI cars frame by frame and keeps the race's figures:
// laps and lap times, order changes, pit stops, returns to the box, contacts
// between car bodies, excursions off the asphalt and the longest standstill.
// With LARGADA_DEPURAR set it prints every excursion, contact and standstill.
class ObservadorCarrera {
 public:
  struct Auto {
    GameObject* obj = nullptr;
    VORIAv2* ia = nullptr;
    VORIAManager* manager = nullptr;
    IASensor* sensor = nullptr;
    IAIdentidad* identidad = nullptr;
    Transform* caja = nullptr;            // body box node
    WheelCollider* ruedas[4] = {};
    float ultimoVisto = 1e13f;            // last lap time seen
    std::vector<float> tiempos;           // lap times, in order
    bool enPitlane = false;
    float detenidoPrevio = 0.0f;
    float quieto = 0.0f;                  // seconds below 5 since the start
    float maxQuieto = 0.0f;               // longest standstill, seconds
    bool afuera = false;                  // all four wheels off the paved surfaces now
    int salidas = 0;                      // excursions off the paved surfaces
    int abiertas = 0;                     // of them, on the outside of the corner (ran wide)
    int paradas = 0;                      // pit entries at the end of a stint
    int vueltasAlBox = 0;                 // returns to the box from the stuck check
    int progreso = 0;                     // racing-line nodes passed since the start
    int nodoPrevio = -1;
    int maxVueltas = 0;                   // most laps the car's identity reported
  };

  std::vector<Auto> autos;
  int contactos = 0;           // starts of a touch between two car bodies on the racing line
  int contactosBoxes = 0;      // the same with either car in the pit lane
  int cambiosDePosicion = 0;   // pairs of cars that swapped places on track
  std::vector<char> tocando;   // per pair: touching in the last frame
  std::vector<int> orden;      // running order of the last sample
  float tiempo = 0.0f;

  void Tomar() {
    autos.clear();
    for (GameObject* o : GameObject::FindGameObjectsWithTag("AutoIA")) {
      Auto a;
      a.obj = o;
      a.ia = o->GetComponent<VORIAv2>();
      a.manager = o->GetComponent<VORIAManager>();
      a.identidad = o->GetComponent<IAIdentidad>();
      a.sensor = o->transform->Find("Sensor")->gameObject->GetComponent<IASensor>();
      a.caja = o->transform->Find("Collider");
      const char* nombres[4] = {"DD", "DI", "TD", "TI"};
      for (int i = 0; i < 4; ++i) a.ruedas[i] = o->transform->Find(nombres[i])->gameObject->GetComponent<WheelCollider>();
      autos.push_back(a);
    }
    tocando.assign(autos.size() * autos.size(), 0);
  }

  // After every frame; `largada`: the lights have released the field.
  void Mirar(bool largada, float dt) {
    tiempo += dt;
    for (Auto& a : autos) {
      a.maxVueltas = std::max(a.maxVueltas, a.identidad->vueltas);
      if (a.identidad->ultimoTiempo != a.ultimoVisto) {
        a.ultimoVisto = a.identidad->ultimoTiempo;
        if (a.ultimoVisto < 1e12f) a.tiempos.push_back(a.ultimoVisto);
      }
      if (!a.enPitlane && a.ia->EstaEnPitlane && !a.ia->EstaEnBoxes) ++a.paradas;
      if (a.detenidoPrevio > VORIAv2::kTiempoDetenido - 0.1f && a.ia->timerDetenido < 1.0f && a.ia->EstaEnBoxes)
      {
        ++a.vueltasAlBox;
        if (getenv("LARGADA_DEPURAR")) std::printf("stuck %s t%.1f\n", a.identidad->GetID().c_str(), tiempo);
      }
      a.enPitlane = a.ia->EstaEnPitlane;
      a.detenidoPrevio = a.ia->timerDetenido;
      if (largada && a.manager->velocidad < 5.0f && !a.ia->EstaEnBoxes) {
        if (a.quieto == 0.0f && getenv("LARGADA_DEPURAR")) std::printf("still %s t%.1f node %d pit %d pos %.0f %.0f %.0f up %.2f\n", a.identidad->GetID().c_str(), tiempo, a.ia->currentNode, a.ia->EstaEnPitlane, a.obj->transform->position().x, a.obj->transform->position().y, a.obj->transform->position().z, a.obj->transform->up().y);
        a.quieto += dt;
        a.maxQuieto = std::max(a.maxQuieto, a.quieto);
      } else {
        a.quieto = 0.0f;
      }
      const bool fuera = !a.ia->EstaEnPitlane && FueraDelAsfalto(a);
      if (fuera && !a.afuera) {
        ++a.salidas;
        if (PorAfuera(a)) ++a.abiertas;
        if (getenv("LARGADA_DEPURAR")) std::printf("off %s t%.1f node %d pit %d v %.0f vT %.0f d %.0f esq %.2f dir %.2f fr %.2f\n", a.identidad->GetID().c_str(), tiempo, a.ia->currentNode, a.ia->EstaEnPitlane, a.manager->velocidad, a.ia->velocidadTeorica, a.ia->distanciaCheck, a.ia->esquiveTemporario, a.manager->debugDireccion, a.manager->debugFreno);
      }
      a.afuera = fuera;
      if (!a.ia->EstaEnPitlane) {
        const int n = static_cast<int>(a.ia->nodes.size());
        if (a.nodoPrevio >= 0 && a.ia->currentNode != a.nodoPrevio) {
          int paso = a.ia->currentNode - a.nodoPrevio;
          if (paso < -n / 2) paso += n;
          if (paso > 0 && paso < 10) a.progreso += paso;
        }
        a.nodoPrevio = a.ia->currentNode;
      } else {
        a.nodoPrevio = -1;
      }
    }
    MirarContactos();
    if (largada) MirarOrden();
  }

  int VueltasMinimas() const {
    int m = 1 << 30;
    for (const Auto& a : autos) m = std::min(m, a.maxVueltas);
    return m;
  }
  float VueltaMasRapida() const {
    float m = 1e13f;
    for (const Auto& a : autos)
      for (float t : a.tiempos) m = std::min(m, t);
    return m;
  }
  float VueltaMasLenta() const {
    float m = 0.0f;
    for (const Auto& a : autos)
      for (float t : a.tiempos) m = std::max(m, t);
    return m;
  }
  template <class F>
  int Suma(F f) const {
    int s = 0;
    for (const Auto& a : autos) s += f(a);
    return s;
  }
  float MaxQuieto() const {
    float m = 0.0f;
    for (const Auto& a : autos) m = std::max(m, a.maxQuieto);
    return m;
  }

 private:
  // Whether the car is on the outside of the bend it is in: the side opposite to where the line turns.
  static bool PorAfuera(const Auto& a) {
    const auto& n = a.ia->nodes;
    const int k = static_cast<int>(n.size());
    if (k < 3) return false;
    const int c = a.ia->currentNode;
    const Vector3 p0 = n[static_cast<size_t>((c - 1 + k) % k)]->position();
    const Vector3 p1 = n[static_cast<size_t>(c)]->position();
    const Vector3 p2 = n[static_cast<size_t>((c + 1) % k)]->position();
    const float giro = Vector3::Cross(p1 - p0, p2 - p1).y;
    const float lado = Vector3::Cross(p1 - p0, a.obj->transform->position() - p0).y;
    const float seno = giro / std::max(1e-3f, (p1 - p0).magnitude() * (p2 - p1).magnitude());
    return std::fabs(seno) > 0.05f && giro * lado < 0.0f;  // a bend of 3° or more between nodes
  }
  static bool FueraDelAsfalto(const Auto& a) {
    for (WheelCollider* w : a.ruedas) {
      WheelHit hit;
      if (!w->GetGroundHit(hit) || !hit.collider) return false;  // in the air: not counted
      const std::string& n = hit.collider->gameObject->name;
      if (n == "Asfalto" || n == "Piano" || n == "CalleBoxes") return false;
    }
    return true;
  }

  // Two body boxes touch when no axis of either separates them (with 2 cm of slack).
  static bool Tocan(const Transform* a, const Transform* b) {
    const Vector3 ea = a->lossyScale() * 0.5f, eb = b->lossyScale() * 0.5f;
    const Vector3 ca = a->position(), cb = b->position();
    if (Vector3::Distance(ca, cb) > 12.0f) return false;
    const Vector3 ua[3] = {a->right(), a->up(), a->forward()};
    const Vector3 ub[3] = {b->right(), b->up(), b->forward()};
    const float ra[3] = {ea.x, ea.y, ea.z}, rb[3] = {eb.x, eb.y, eb.z};
    const Vector3 d = cb - ca;
    std::vector<Vector3> ejes;
    for (const Vector3& u : ua) ejes.push_back(u);
    for (const Vector3& u : ub) ejes.push_back(u);
    for (const Vector3& u : ua)
      for (const Vector3& v : ub) {
        Vector3 c = Vector3::Cross(u, v);
        if (c.sqrMagnitude() > 1e-6f) ejes.push_back(c.normalized());
      }
    for (const Vector3& e : ejes) {
      float pa = 0.0f, pb = 0.0f;
      for (int i = 0; i < 3; ++i) {
        pa += ra[i] * std::fabs(Vector3::Dot(ua[i], e));
        pb += rb[i] * std::fabs(Vector3::Dot(ub[i], e));
      }
      if (std::fabs(Vector3::Dot(d, e)) > pa + pb + 0.02f) return false;
    }
    return true;
  }

  void MirarContactos() {
    const size_t n = autos.size();
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j) {
        const bool t = Tocan(autos[i].caja, autos[j].caja);
        char& previo = tocando[i * n + j];
        if (t && !previo) {
          if (autos[i].ia->EstaEnPitlane || autos[j].ia->EstaEnPitlane)
            ++contactosBoxes;
          else
            ++contactos;
          if (getenv("LARGADA_DEPURAR")) std::printf("contact t%.1f node %d/%d pit %d/%d v %.0f/%.0f\n", tiempo, autos[i].ia->currentNode, autos[j].ia->currentNode, autos[i].ia->EstaEnPitlane, autos[j].ia->EstaEnPitlane, autos[i].manager->velocidad, autos[j].manager->velocidad);
        }
        previo = t ? 1 : 0;
      }
  }

  // Running order by racing-line progress, sampled twice a second; a pair that
  // swaps places counts once.
  void MirarOrden() {
    muestra_ += 1;
    if (muestra_ % 30 != 0) return;
    std::vector<int> nuevo(autos.size());
    for (size_t i = 0; i < autos.size(); ++i) nuevo[i] = autos[i].ia->EstaEnPitlane ? -1 : autos[i].progreso;
    if (!orden.empty())
      for (size_t i = 0; i < autos.size(); ++i)
        for (size_t j = i + 1; j < autos.size(); ++j) {
          if (orden[i] < 0 || orden[j] < 0 || nuevo[i] < 0 || nuevo[j] < 0) continue;
          if ((orden[i] > orden[j] && nuevo[i] < nuevo[j]) || (orden[i] < orden[j] && nuevo[i] > nuevo[j]))
            ++cambiosDePosicion;
        }
    orden = nuevo;
  }
  int muestra_ = 0;
};
