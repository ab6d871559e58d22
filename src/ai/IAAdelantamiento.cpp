/*
 * Hands a zone's overtaking side to the AI car that touches it, found from the root of whatever
 * object the entering collider is on.
 */
#include "ai/IAAdelantamiento.h"

#include "ai/VORIAAdelantamiento.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"

void IAAdelantamiento::Entro(GameObject& otro) const {
  GameObject* raiz = otro.transform->root()->gameObject;
  if (!raiz->CompareTag("AutoIA")) return;
  if (auto* lado = raiz->GetComponent<VORIAAdelantamiento>()) lado->CambiarAdelantamiento(adelantamiento);
}

void IAAdelantamiento::OnTriggerEnter(Collider& otro) { Entro(*otro.gameObject); }
