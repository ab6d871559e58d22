/*
 * Counts the AI car's wheels on dirt-throwing ground each frame and plays, recolours or pauses its
 * emitter to match. Start copies the track's surface table and sets the fallback row; Update then
 * resolves each wheel's ground material to a row through a per-wheel cache.
 */
#include "vehicle/JXSuperficiesIA.h"

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/WheelCollider.h"
#include "platform/WheelHit.h"
#include "race/JXManagerPista.h"
#include "vehicle/JXParticula.h"
#include "vehicle/JXSuperficies.h"

void JXSuperficiesIA::Start() {
  novor_ = JXSuperficies::Novor();
  if (GameObject* m = GameObject::FindWithTag("ManagerPista")) manager = m->GetComponent<JXManagerPista>();
  if (manager) superficies = manager->getSuperficies();
  // Cached rows can point into superficies, so refilling the table must drop them.
  for (Cache& c : cache_) c = {};
}

void JXSuperficiesIA::Update() {
  if (!Engine::Get().drawsFrames) return;  // the dirt thrown only feeds the picture
  particulasEnTierra = 0;
  WheelCollider* ruedas[4] = {ruedaDD, ruedaDI, ruedaTD, ruedaTI};
  for (size_t i = 0; i < 4; ++i) {
    WheelHit hit;
    if (!ruedas[i] || !ruedas[i]->GetGroundHit(hit) || !hit.collider) continue;
    const PhysicMaterial& mat = hit.collider->material();
    Cache& c = cache_[i];
    // Looked up again only when the ground under the wheel changes.
    if (c.material != &mat || !c.fila) c = {&mat, JXSuperficies::FilaDe(superficies, mat.name, &novor_)};
    if (c.fila->particulas) {
      // With wheels on different dirts, the last one in the array sets the colour.
      colorTierra = c.fila->colorParticulas;
      ++particulasEnTierra;
    }
  }
  if (!tierra) return;
  if (particulasEnTierra <= 0) {
    tierra->Pausarla();
  } else {
    tierra->DarlePlay();
    const Color actual = tierra->obtenerColor();
    if (!(actual == colorTierra)) tierra->PonerColor(colorTierra);
  }
}
