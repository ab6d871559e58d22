/*
 * Hands object creation and removal to the scene, searches its objects, and keeps each object's
 * component list and active flags. activeInHierarchy_ is a stored result: SetActive starts from
 * the parent's value, and RefreshActiveInHierarchy carries a change down the tree, waking
 * components on the way. The searches read that stored flag.
 */
#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Get().scene().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* obj) {
  // Null, or an object with no scene, is ignored.
  if (obj && obj->scene_) obj->scene_->QueueDestroy(obj);
}

void GameObject::Destroy(Component* comp) {
  if (comp && comp->gameObject && comp->gameObject->scene_) comp->gameObject->scene_->QueueDestroy(comp);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (const auto& obj : Engine::Get().scene().objects())
    if (obj->activeInHierarchy_ && obj->tag == tag) return obj.get();
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (const auto& obj : Engine::Get().scene().objects())
    if (obj->activeInHierarchy_ && obj->tag == tag) out.push_back(obj.get());
  return out;
}

GameObject* GameObject::Find(std::string_view name) {
  for (const auto& obj : Engine::Get().scene().objects())
    if (obj->activeInHierarchy_ && obj->name == name) return obj.get();
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> comp) {
  Component* raw = comp.get();
  raw->gameObject = this;
  // engineHooks_ must already be set, as AddComponent does, or the union would miss this
  // component's triggers.
  triggerHooks_ |= raw->engineHooks_ & Component::kTriggerHooks;
  components_.push_back(std::move(comp));
  // Comes last, so the scene is told of a component that already has its owner and its place in
  // the list.
  scene_->ComponentAdded(raw);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Transform* p = transform->parent();
  // An object without a parent counts as under an active one.
  RefreshActiveInHierarchy(p ? p->gameObject->activeInHierarchy_ : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk: a child switched on under an inactive parent stays inactive
  // and wakes nothing.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    // Components added while the object was inactive wake up on activation
    // (unless a build is open: they wake when it closes); those that woke but
    // were set aside for their Start wait for it again.
    const bool wake = !scene_->building();
    // By index, since a component that wakes may add another and reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->engineParked_)
        scene_->Unpark(c);
      else if (wake && !c->engineAwoken_ && !c->engineDestroyed_)
        scene_->AwakeNow(c);
    }
  }
  for (Transform* child : transform->children_) child->gameObject->RefreshActiveInHierarchy(now);
}
