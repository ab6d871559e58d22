#include "ai/IAWaypoint.h"

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void IAWaypoint::Awake() {
  auto* puerta = gameObject->AddComponent<BoxCollider>();
  puerta->size = kTamanoPuerta;
  puerta->isTrigger = true;
  Transform* self = transform();
  Transform* padre = self->parent();
  if (!padre) return;
  const int i = self->GetSiblingIndex();
  const int n = padre->childCount();
  if (i == 0) {
    WPSiguiente = padre->GetChild(1);
    WPAnterior = padre->GetChild(n - 1);
  } else {
    WPSiguiente = padre->GetChild(i == n - 1 ? 0 : i + 1);
    WPAnterior = padre->GetChild(i - 1);
  }
  // A path of a single node has no successor: the node stays as it is.
  if (WPSiguiente && WPSiguiente != self) self->LookAt(*WPSiguiente);
}
