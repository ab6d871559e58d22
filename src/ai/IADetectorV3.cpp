#include "ai/IADetectorV3.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
// A rotation's world up: the quaternion's matrix times (0, 1, 0).
inline Vector3 Arriba(const Quaternion& q) {
  return {2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z), 2.0f * (q.y * q.z + q.w * q.x)};
}

// A root transform of unit scale and a rotation of unit length (to 1e-4):
// the only case the cheap bound below speaks for.
inline bool Plano(const Transform* t) {
  if (t->parent() || !(t->localScale == Vector3::one())) return false;
  const Quaternion& q = t->localRotation;
  const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return n > 0.9999f && n < 1.0001f;
}

// True when the exact test below cannot take the rival as alongside: a cheap,
// conservative bound so that InverseTransformPoint runs only for cars near
// enough. In the rival's frame the point must have |x| <= lateral and z inside
// (cola, trompa), at any height, so x² + z² <= r2. For a plain transform (see
// Plano) x² + z² = |v|² - y² with v the offset from the rival and y = up · v.
// A rotation whose length is off 1 by e turns vectors up to 2e|v| away from
// the true rotation, and the floats add a few ulps: the margins (1% of r2, a
// metre², a thousandth of |v|²) cover that several times over, so no car the
// exact test takes is ever dropped. umbral is r2 * 1.01 + 1.
inline bool FueraDeAlcance(const Vector3& centro, const Vector3& arriba, const Vector3& p, float umbral) {
  const Vector3 v = p - centro;
  const float v2 = v.x * v.x + v.y * v.y + v.z * v.z;
  const float y = arriba.x * v.x + arriba.y * v.y + arriba.z * v.z;
  return v2 - y * y > umbral + v2 * 1e-3f;
}

// What the side-by-side detectors need of each car, taken once per physics
// step and shared by all of them: during the FixedUpdate pass no car root is
// moved, switched off or destroyed (the bodies move the cars in the physics
// step after it, teleports happen in frame updates), so every detector of the
// step would read the same values. Built by the first detector of each step
// from its rivals and its own car, which is the whole field.
//
// Each car's entry is read only by the bound: a plain car gives its position
// and up; a car gone or switched off gives a point so far away, with no up,
// that the bound always says out of reach; any other car gives NaN, which the
// bound never calls out, so the car goes to the exact test. One more entry,
// NaN too, stands for a rival the table does not hold.
struct Ficha {
  Vector3 centro;  // world position
  Vector3 arriba;  // world up
};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr Ficha kFichaFuera{{1e18f, 1e18f, 1e18f}, {0.0f, 0.0f, 0.0f}};
constexpr Ficha kFichaExacta{{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}};
struct TablaDelPaso {
  int paso = -1;
  uint64_t epoca = ~uint64_t{0};
  uint64_t lista = 0;  // numbers the car list; a new list, a new number
  std::vector<GameObject*> autos;
  std::vector<Ficha> fichas;  // one per car, then the entry for a rival not held
};
TablaDelPaso gTabla;
// Moves at every detector's Start: a table from before (another scene, a
// reset engine whose step count starts again) is never taken as this step's.
uint64_t gEpoca = 0;

inline Ficha FichaDe(const GameObject* o) {
  if (!o || o->destroyed() || !o->activeInHierarchy()) return kFichaFuera;
  const Transform* t = o->transform;
  if (!Plano(t)) return kFichaExacta;
  return {t->localPosition, Arriba(t->localRotation)};
}

void ArmarTabla(const std::vector<GameObject*>& rivales, GameObject* propio) {
  TablaDelPaso& t = gTabla;
  const size_t n = rivales.size() + 1;
  const bool misma = t.autos.size() == n && std::equal(rivales.begin(), rivales.end(), t.autos.begin()) && t.autos.back() == propio;
  if (!misma) {
    t.autos.assign(rivales.begin(), rivales.end());
    t.autos.push_back(propio);
    ++t.lista;
  }
  t.fichas.resize(n + 1);
  for (size_t i = 0; i < n; ++i) t.fichas[i] = FichaDe(t.autos[i]);
  t.fichas[n] = kFichaExacta;
}
}  // namespace

void IADetectorV3::Start() {
  ++gEpoca;
  BuscarRivales();
}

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
  indices_.reserve(autosRivales.size());
  rivalesIndexados_.reserve(autosRivales.size());
}

void IADetectorV3::Indexar() {
  const std::vector<GameObject*>& autos = gTabla.autos;
  indices_.assign(autosRivales.size(), static_cast<int>(autos.size()));  // not held: the NaN entry
  for (size_t i = 0; i < autosRivales.size(); ++i) {
    const auto it = std::find(autos.begin(), autos.end(), autosRivales[i]);
    if (it != autos.end()) indices_[i] = static_cast<int>(it - autos.begin());
  }
  rivalesIndexados_ = autosRivales;
  listaVista_ = gTabla.lista;
}

void IADetectorV3::PasoALaPar() {
  autosALaPar.clear();
  const Vector3 p = transform()->position();
  const float largo = std::max(std::fabs(margenCola), std::fabs(margenTrompa));
  const float r2 = largo * largo + limiteLateral * limiteLateral;
  const float umbral = r2 * 1.01f + 1.0f;
  // The exact test, for a rival the bound could not rule out.
  auto tomar = [&](GameObject* rival) {
    if (!rival || rival->destroyed() || !rival->activeInHierarchy()) return;
    const Vector3 local = rival->transform->InverseTransformPoint(p);
    if (!(margenCola < local.z && local.z < margenTrompa)) return;
    if (std::fabs(local.x) > limiteLateral) return;  // a car in the pit lane is not running alongside
    autosALaPar.emplace_back(rival, Vector3::Distance(p, rival->transform->position()));
  };
  // Inside the physics step the shared table answers the bound for every
  // rival; called at any other time (a test, a tool) each rival is read afresh.
  const Engine& engine = Engine::Get();
  if (engine.inFixedStep) {
    if (gTabla.paso != engine.stepCount || gTabla.epoca != gEpoca) {
      ArmarTabla(autosRivales, transform()->root()->gameObject);
      gTabla.paso = engine.stepCount;
      gTabla.epoca = gEpoca;
    }
    if (listaVista_ != gTabla.lista || rivalesIndexados_ != autosRivales) Indexar();
    const Ficha* fichas = gTabla.fichas.data();
    const int* indices = indices_.data();
    GameObject* const* rivales = autosRivales.data();
    const size_t n = autosRivales.size();
    for (size_t i = 0; i < n; ++i) {
      const Ficha& f = fichas[indices[i]];
      if (FueraDeAlcance(f.centro, f.arriba, p, umbral)) continue;
      tomar(rivales[i]);
    }
  } else {
    for (GameObject* rival : autosRivales) {
      if (!rival || rival->destroyed() || !rival->activeInHierarchy()) continue;
      const Transform* t = rival->transform;
      if (Plano(t) && FueraDeAlcance(t->localPosition, Arriba(t->localRotation), p, umbral)) continue;
      tomar(rival);
    }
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
