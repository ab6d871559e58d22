#include "vehicle/JXParadas.h"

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
  // GAP (HUD): hud = GetComponent<JXHUD>() once JXHUD is on main.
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
  if (!enParada || parado || !auto_ || auto_->getVelocidad() >= 1.0f) return;
  parado = true;
  Log::Info("Parada en boxes");
  // The menu stops game time: nothing stays held meanwhile.
  if (auto* controles = GetComponent<JXControles>()) controles->SoltarTodo();
  // GAP (HUD): hud->TouchBoxes() once JXHUD is on main.
}
