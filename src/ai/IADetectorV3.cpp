#include "ai/IADetectorV3.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
// True when the exact test below cannot take the rival as alongside: a cheap,
// conservative bound so that InverseTransformPoint runs only for cars near
// enough. In the rival's frame the point must have |x| <= lateral and z inside
// (cola, trompa), at any height, so x² + z² <= r2. For a root transform of
// unit scale and a unit rotation, x² + z² = |v|² - y² with v the offset from
// the rival and y = up · v; |y| <= |v.y| + |up - worldUp| |v|, where
// |up - worldUp| = 2 sqrt(qx² + qz²). The margins cover float rounding many
// times over; anything else (a parent, a scale, a rotation not of unit length)
// goes to the exact test.
bool FueraDeAlcance(const Transform* t, const Vector3& p, float r2) {
  if (t->parent() || !(t->localScale == Vector3::one())) return false;
  const Quaternion& q = t->localRotation;
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (!(n > 0.9999f && n < 1.0001f)) return false;
  const Vector3 v = p - t->localPosition;
  const float v2 = v.x * v.x + v.y * v.y + v.z * v.z;
  if (!(v2 > r2)) return false;
  const float y = std::fabs(v.y) + 2.0f * std::sqrt(q.x * q.x + q.z * q.z) * std::sqrt(v2);
  if (!(y * y < v2)) return false;
  return v2 - y * y > r2 * 1.01f + 1.0f + v2 * 1e-3f;
}
}  // namespace

void IADetectorV3::Start() { BuscarRivales(); }

void IADetectorV3::FixedUpdate() {
  PasoALaPar();
  PasoCoeficiente();
}

void IADetectorV3::BuscarRivales() {
  autosRivales = GameObject::FindGameObjectsWithTag("AutoIA");
  if (GameObject* jugador = GameObject::FindWithTag("AutoPlayer")) autosRivales.push_back(jugador);
  GameObject* propio = transform()->root()->gameObject;
  std::erase(autosRivales, propio);
  autosALaPar.clear();
  autosALaPar.reserve(autosRivales.size());
}

void IADetectorV3::PasoALaPar() {
  autosALaPar.clear();
  const Vector3 p = transform()->position();
  const float largo = std::max(std::fabs(margenCola), std::fabs(margenTrompa));
  const float r2 = largo * largo + limiteLateral * limiteLateral;
  for (GameObject* rival : autosRivales) {
    if (!rival || rival->destroyed() || !rival->activeInHierarchy()) continue;
    if (FueraDeAlcance(rival->transform, p, r2)) continue;
    const Vector3 local = rival->transform->InverseTransformPoint(p);
    if (!(margenCola < local.z && local.z < margenTrompa)) continue;
    if (std::fabs(local.x) > limiteLateral) continue;  // a car in the pit lane is not running alongside
    autosALaPar.emplace_back(rival, Vector3::Distance(p, rival->transform->position()));
  }
  // Nearest first, ties in the order found: an insertion sort, as stable as
  // std::stable_sort but without its scratch buffer (this runs every step).
  for (size_t i = 1; i < autosALaPar.size(); ++i) {
    AutoYDistancia e = autosALaPar[i];
    size_t j = i;
    for (; j > 0 && e.distancia < autosALaPar[j - 1].distancia; --j) autosALaPar[j] = autosALaPar[j - 1];
    autosALaPar[j] = e;
  }
}

void IADetectorV3::PasoCoeficiente() {
  float izquierda = 0.0f;
  float derecha = 0.0f;
  const float rango = margenMaxLateral - margenMinLateral;
  const Transform* self = transform();
  for (const AutoYDistancia& e : autosALaPar) {
    float w = rango != 0.0f ? 1.0f - (e.distancia - margenMinLateral) / rango : (e.distancia <= margenMinLateral ? 1.0f : 0.0f);
    // Each car weighs 0..1: one far off must not cancel one alongside.
    w = std::clamp(w, 0.0f, 1.0f);
    // The side as this car sees it, in its own frame.
    const float x = self->InverseTransformPoint(e.auto_->transform->position()).x;
    if (x < 0.0f)
      izquierda += w;
    else if (x > 0.0f)
      derecha += w;
  }
  coeficienteEsquiveIzq = std::clamp(izquierda, 0.0f, 1.0f);
  coeficienteEsquiveDer = std::clamp(derecha, 0.0f, 1.0f);
  coeficienteEsquiveNorm = coeficienteEsquiveIzq - coeficienteEsquiveDer;
}
