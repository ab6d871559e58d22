/*
 * Turns lap marker contacts into a lap fraction for the car's identity: TocoMarcador reads the
 * marker, TocoPunto computes the fraction and PasarlaAIdentidad hands it on.
 */
#include "race/JXPosicion.h"

#include <algorithm>

#include "ai/IAIdentidad.h"
#include "platform/BezierPath.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "race/JXMarcaDelta.h"

BezierPath* JXPosicion::BuscarCamino() {
  GameObject* pista = GameObject::FindWithTag("Pista");
  Transform* centro = pista ? pista->transform->Find("Centerline") : nullptr;
  Transform* primero = centro ? centro->GetChild(0) : nullptr;
  return primero ? primero->gameObject->GetComponent<BezierPath>() : nullptr;
}

void JXPosicion::Start() { camino = BuscarCamino(); }

void JXPosicion::TocoPunto(int indiceX, int cantidadX) {
  if (cantidadX <= 0) return;
  // Marker 125 of 250 gives 0.5 and the last, 249, gives 0.996; 1 needs an index equal to the
  // count or above it.
  posicion = std::clamp(static_cast<float>(indiceX) / static_cast<float>(cantidadX), 0.0f, 1.0f);
  PasarlaAIdentidad();
}

void JXPosicion::TocoMarcador(const GameObject& marcador) {
  int indice = 0, cantidad = 0;
  if (JXMarcaDelta::Leer(marcador, indice, cantidad)) TocoPunto(indice, cantidad);
}

void JXPosicion::PasarlaAIdentidad() {
  if (identidad) identidad->CargarPosIdentidad(posicion);
}
