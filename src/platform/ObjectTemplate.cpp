/*
 * Makes an object copy from a registered path, which takes precedence, or from the held builder,
 * run between the scene's BeginBuild and EndBuild.
 */
#include "platform/ObjectTemplate.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

ObjectTemplate ObjectTemplate::FromPath(std::string path) {
  ObjectTemplate t;
  t.path_ = std::move(path);
  return t;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
  if (!path_.empty()) return Resources::Instantiate(path_, parent);
  if (!builder_) {
    Log::Error("Plantilla de objeto sin asignar");
    return nullptr;
  }
  Scene& scene = Engine::Get().scene();
  scene.BeginBuild();
  GameObject* root = builder_();
  if (root) {
    if (parent) root->transform->SetParent(parent, false);
    // Set after parenting, so these values are relative to the parent; any root pose from the
    // builder is replaced.
    root->transform->localPosition = Vector3::zero();
    root->transform->localRotation = Quaternion::identity();
    root->transform->localScale = Vector3::one();
  } else {
    Log::Error("La plantilla de objeto no produjo ningún objeto");
  }
  scene.EndBuild();
  return root;
}
