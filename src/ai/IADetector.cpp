#include "ai/IADetector.h"

#include <algorithm>
#include <cmath>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/RaycastHit.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace {
// The body that owns a collider: its own attached body, else the nearest one up the hierarchy.
Rigidbody* CuerpoDe(const RaycastHit& hit) {
  if (hit.rigidbody) return hit.rigidbody;
  if (!hit.collider) return nullptr;
  for (Transform* t = hit.collider->gameObject->transform; t; t = t->parent())
    if (auto* rb = t->gameObject->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}
}  // namespace

void IADetector::Awake() { detectado = false; }

void IADetector::Update() {
  if (soloPresencia) return;
  PasoRayo();
  PasoFreno();
}

float IADetector::Proximidad(float d, float minX, float maxX) {
  if (maxX <= minX) return d <= minX ? 1.0f : 0.0f;
  const float p = (std::clamp(d, minX, maxX) - minX) / (maxX - minX);
  if (p < 0.0f) return 1.0f;
  return 1.0f - std::min(p, 1.0f);
}

void IADetector::PasoRayo() {
  difVelocidadDetectado = kNada;
  const Transform* t = transform();
  const Vector3 origen = t->position();
  const Vector3 dir = t->forward();
  const int mascara = 1 << (layerCandidata & 31);
  const uint64_t version = Physics::QueryVersion();
  if (!(rayo_.valido && rayo_.version == version && rayo_.origen == origen && rayo_.direccion == dir &&
        rayo_.mascara == mascara && rayo_.propio == rbAuto)) {
    float recorrido = 0.0f;
    Vector3 desde = origen;
    RaycastHit hit;
    Rigidbody* cuerpo = nullptr;
    bool golpe = false;
    // The own car's body is looked through: cast again just past it (a few times at most).
    for (int intento = 0; intento < 4; ++intento) {
      if (!Physics::Raycast(desde, dir, hit, kAlcance - recorrido, mascara, Physics::Triggers::Ignore)) break;
      cuerpo = CuerpoDe(hit);
      if (!rbAuto || cuerpo != rbAuto) {
        golpe = true;
        break;
      }
      const float avance = hit.distance + 0.05f;
      recorrido += avance;
      desde = desde + dir * avance;
      if (recorrido >= kAlcance) break;
    }
    // Field by field: a whole struct built apart and copied in costs stalls
    // (narrow stores read back wide) on every cast.
    rayo_.valido = true;
    rayo_.version = version;
    rayo_.origen = origen;
    rayo_.direccion = dir;
    rayo_.mascara = mascara;
    rayo_.propio = rbAuto;
    rayo_.golpe = golpe;
    rayo_.cuerpo = golpe ? cuerpo : nullptr;
    rayo_.distancia = golpe ? recorrido + hit.distance : kNada;
  }
  if (!rayo_.golpe) {
    detectado = false;
    distancia = kNada;
    porcentajeEsquive = 0.0f;
    return;
  }
  detectado = true;
  distancia = rayo_.distancia;
  porcentajeEsquive = Proximidad(distancia, distanciaMinPermitida, distanciaMaxPermitida);
  Rigidbody* cuerpo = rayo_.cuerpo;
  if (rbAuto && cuerpo) difVelocidadDetectado = cuerpo->velocity().magnitude() * 3.6f - rbAuto->velocity().magnitude() * 3.6f;
}

void IADetector::PasoFreno() {
  frenoTeorico = 0.0f;
  if (difVelocidadDetectado >= 0.0f) return;  // the car ahead is as fast or faster (or nothing measured)
  const float x = std::min(std::fabs(difVelocidadDetectado) / kCierreMaximo, 1.0f);
  if (porcentajeEsquive > curvaFrenoDistancia.Evaluate(x)) frenoTeorico = 1.0f;
}
