/*
 * Finds the sun by scanning objects and their components afresh on each call, passing over
 * destroyed or inactive objects.
 */
#include "platform/Light.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

Light* Light::Sun() {
  for (const auto& obj : Engine::Get().scene().objects()) {
    if (obj->destroyed() || !obj->activeInHierarchy()) continue;
    for (const auto& c : obj->components())
      if (auto* l = dynamic_cast<Light*>(c.get()); l && l->enabled) return l;
  }
  return nullptr;
}
