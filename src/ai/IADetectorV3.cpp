#include "ai/IADetectorV3.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"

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
  for (GameObject* rival : autosRivales) {
    if (!rival || rival->destroyed() || !rival->activeInHierarchy()) continue;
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
