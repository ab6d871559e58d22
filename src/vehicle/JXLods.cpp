#include "vehicle/JXLods.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

void JXLods::PonerLod(int tipoLod) {
  const bool simple = tipoLod != 0;
  if (lod1 && lod1->activeSelf() != simple) lod1->SetActive(simple);
  if (lod0 && lod0->activeSelf() == simple) lod0->SetActive(!simple);
}

void JXLods::FixedUpdate() {
  // The scene's camera is looked for again only when the one found last
  // stopped drawing: a camera change switches the old one off.
  if (!camara_ || !camara_->enabled || !camara_->gameObject->activeInHierarchy()) camara_ = Camera::Current();
  if (camara_) {
    camara = camara_->gameObject;
    Distancia = Vector3::Distance(transform()->position(), camara->transform->position());
  }
  PonerLod(Distancia >= Distancia0a1 ? 1 : 0);
}
