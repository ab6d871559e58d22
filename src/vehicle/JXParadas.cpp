/*
 * Opens the pit menu once per visit: EntroABoxes shows the marker, Update waits for the car to be
 * in the box and almost still, and SalioDeBoxes hides the marker and allows the next stop.
 */
#include "vehicle/JXParadas.h"

#include "hud/JXHUD.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXControles.h"

void JXParadas::Start() {
  if (GameObject* pista = GameObject::FindWithTag("Pista"))
    if (Transform* spawn = pista->transform->Find("Spawnpoints"))
      if (Transform* box = spawn->Find("ParadaBox")) objetosParada = box->gameObject;
  if (!objetosParada) Log::Error("La pista no tiene el box de parada (Spawnpoints/ParadaBox)");
  auto_ = GetComponent<JXControlador>();
  hud = GetComponent<JXHUD>();
  SalioDeBoxes();
}

void JXParadas::EntroABoxes() {
  if (objetosParada) objetosParada->SetActive(true);
}

void JXParadas::SalioDeBoxes() {
  parado = false;
  if (objetosParada) objetosParada->SetActive(false);
}

void JXParadas::Update() {
  // parado stays set until SalioDeBoxes, so closing the menu while still at rest does not open it
  // again.
  if (!enParada || parado || !auto_ || auto_->getVelocidad() >= 1.0f) return;
  parado = true;
  Log::Info("Parada en boxes");
  // The menu stops game time: nothing stays held meanwhile.
  if (auto* controles = GetComponent<JXControles>()) controles->SoltarTodo();
  if (hud) hud->TouchBoxes();
}
