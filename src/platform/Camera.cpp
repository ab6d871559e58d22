/*
 * Finds the main camera by scanning every component of the scene's active objects on each call;
 * nothing is cached.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

Camera* Camera::Current() {
  Camera* best = nullptr;
  for (const auto& obj : Engine::Get().scene().objects()) {
    if (obj->destroyed() || !obj->activeInHierarchy()) continue;
    for (const auto& c : obj->components()) {
      auto* cam = dynamic_cast<Camera*>(c.get());
      if (!cam || !cam->enabled || !cam->fullWindow()) continue;
      // The strict comparison keeps the earlier camera when depths are equal.
      if (!best || cam->depth < best->depth) best = cam;
    }
  }
  return best;
}
