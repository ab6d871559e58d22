#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Component;
class Transform;
class Scene;

// An object of the active scene: a name, a tag, a layer, an active flag, a
// Transform and an ordered list of components. Objects are owned by the scene;
// create them with Create and remove them with Destroy (deferred to the end of
// the frame).
class GameObject {
 public:
  std::string name;              // shown in the scene tree, found by Transform::Find
  std::string tag = "Untagged";  // searched by FindWithTag
  int layer = 0;                 // physics layer 0..31
  Transform* transform = nullptr;  // owned by this object

  // Makes an object in the active scene, optionally under a parent.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // Marks the object and its descendants for removal at the end of the frame.
  static void Destroy(GameObject* obj);
  // Marks a single component for removal at the end of the frame.
  static void Destroy(Component* comp);

  // First active object with the tag, in creation order; null when none.
  static GameObject* FindWithTag(std::string_view tag);
  // Every active object with the tag, in creation order.
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // First active object with the name, in creation order; null when none.
  static GameObject* Find(std::string_view name);

  void SetActive(bool value);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  bool CompareTag(std::string_view t) const { return tag == t; }
  bool destroyed() const { return destroyed_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones too when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  uint64_t creationOrder() const { return creationOrder_; }
  Scene* scene() const { return scene_; }
  // Engine bookkeeping: the trigger hook bits (Component::kHookTrigger*) of
  // any component on the object, so that trigger events pass over objects
  // with nothing that hears them.
  uint8_t engineTriggerHooks() const { return triggerHooks_; }

  ~GameObject();

 private:
  friend class Scene;
  friend class Transform;
  GameObject() = default;
  void Attach(std::unique_ptr<Component> comp);
  void RefreshActiveInHierarchy(bool parentActive);

  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<Transform> ownedTransform_;
  Scene* scene_ = nullptr;
  uint64_t creationOrder_ = 0;
  uint8_t triggerHooks_ = 0;  // union of the components' trigger hooks
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
};

#include "platform/Component.h"
#include "platform/Transform.h"

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  raw->engineHooks_ = Component::HooksOf<T>();
  Attach(std::move(owned));
  return raw;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (int i = 0; i < transform->childCount(); ++i)
    if (T* t = transform->GetChild(i)->gameObject->template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (int i = 0; i < transform->childCount(); ++i)
    for (T* t : transform->GetChild(i)->gameObject->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}
