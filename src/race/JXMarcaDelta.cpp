/*
 * Reads a lap marker's index and count, from the marker itself or else from the hierarchy.
 */
#include "race/JXMarcaDelta.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

bool JXMarcaDelta::Leer(const GameObject& marcador, int& indice, int& cantidad) {
  if (const auto* marca = marcador.GetComponent<JXMarcaDelta>()) {
    indice = marca->indice;
    cantidad = marca->cantidad;
    return true;
  }
  const Transform* padre = marcador.transform->parent();
  // Neither output has been written at this point.
  if (!padre) return false;
  indice = marcador.transform->GetSiblingIndex();
  cantidad = padre->childCount();
  return true;
}
