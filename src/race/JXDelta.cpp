#include "race/JXDelta.h"

#include "platform/BezierPath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "race/JXMarcaDelta.h"
#include "race/JXPosicion.h"

void JXDelta::Start() {
  activada = false;
  camino = JXPosicion::BuscarCamino();
  TenderMarcadores();
}

void JXDelta::TenderMarcadores() {
  if (!camino) {
    Log::Error("Sin línea central: no se tienden las marcas de vuelta");
    return;
  }
  Transform* padre = camino->gameObject->transform;
  if (padre->childCount() != 0)
    Log::Warning("La línea central ya tiene " + std::to_string(padre->childCount()) +
                 " hijos; las marcas de vuelta llevan su propio índice");
  for (int i = 0; i < kMarcadores; ++i) {
    // 250 - i/250 wraps to 0 for the first marker and 1 - i/250 for the
    // others: the indices grow against the path's own direction.
    const float t = static_cast<float>(kMarcadores) - static_cast<float>(i) / static_cast<float>(kMarcadores);
    GameObject* marcador = Resources::Instantiate(kPlantillaMarcador, padre);
    if (!marcador) return;  // the template is missing; Instantiate said so
    marcador->transform->SetPosition(camino->GetPointAtTime(t, BezierPath::EndOfPath::Loop));
    auto* marca = marcador->AddComponent<JXMarcaDelta>();
    marca->indice = i;
    marca->cantidad = kMarcadores;
  }
  // Each child faces the next one; the last faces the first.
  const int n = padre->childCount();
  for (int k = 0; k < n; ++k) padre->GetChild(k)->LookAt(*padre->GetChild((k + 1) % n));
}

void JXDelta::TocoPunto(int indice, float tiempo) {
  if (indice < 0 || indice >= kLargoTiempos) return;
  const size_t i = static_cast<size_t>(indice);
  recorrido = indice;
  tiemposPorWP[i] = tiempo;
  pasados_[i] = true;
  // A marker the best lap never reached has no time to compare with.
  if (activada && !bestPasados_[i]) return;
  tiempoDelta = tiempo - bestTiemposPorWP[i];
}

void JXDelta::MejorVuelta() {
  bestTiemposPorWP = tiemposPorWP;
  bestPasados_ = pasados_;
  activada = true;
  // The lap just run is the reference now: against itself it is level. The
  // number left from before (the lap time, while there was no reference)
  // would otherwise show until the next marker.
  tiempoDelta = 0.0f;
}

void JXDelta::Vuelta() {
  tiemposPorWP.fill(0.0f);
  pasados_.fill(false);
}
