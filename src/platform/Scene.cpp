#include "platform/Scene.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {
// Creation order of the object, then of the component on it.
bool LiveBefore(const Component* a, const Component* b) {
  // Both numbers come from the scene's one counter. Component 9 on object 3 still runs before
  // component 5 on object 4, because the object decides first.
  uint64_t oa = a->gameObject->creationOrder(), ob = b->gameObject->creationOrder();
  return oa != ob ? oa < ob : a->engineOrder_ < b->engineOrder_;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
  liveUpdate_.reserve(512);
  liveLate_.reserve(128);
  liveFixed_.reserve(512);
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
}

Scene::~Scene() {
  Teardown();
  liveUpdate_.clear();
  liveLate_.clear();
  liveFixed_.clear();
  roots_.clear();
  objects_.clear();
}

void Scene::Teardown() {
  // Every component hears OnDestroy before any object goes away, by index:
  // an OnDestroy may make objects (they are torn down too).
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* obj = objects_[i].get();
    for (size_t k = 0; k < obj->components_.size(); ++k) NotifyDestroy(obj->components_[k].get());
  }
}

void Scene::NotifyDestroy(Component* c) {
  c->engineDestroyed_ = true;
  if (!c->engineAwoken_ || c->engineDestroyNotified_) return;
  c->engineDestroyNotified_ = true;
  c->OnDestroy();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  auto obj = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = obj.get();
  raw->name = std::move(name);
  raw->scene_ = this;
  raw->creationOrder_ = NextOrder();
  raw->ownedTransform_ = std::make_unique<Transform>();
  raw->transform = raw->ownedTransform_.get();
  raw->transform->gameObject = raw;
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->transform->parent_ = parent;
    parent->children_.push_back(raw->transform);
    raw->activeInHierarchy_ = parent->gameObject->activeInHierarchy();
    // Made under an object on its way out (from an OnDestroy): it goes too.
    if (parent->gameObject->destroyed_) QueueDestroy(raw);
  } else {
    roots_.push_back(raw->transform);
  }
  return raw;
}

void Scene::RemoveRoot(Transform* t) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // The build counts as open (for scene loads) until every deferred Awake ran.
  ++waking_;
  std::vector<Component*> batch;
  batch.swap(pendingAwake_);
  for (Component* c : batch)
    if (!c->engineAwoken_ && !c->engineDestroyed_ && c->gameObject->activeInHierarchy()) AwakeNow(c);
  --waking_;
}

void Scene::ComponentAdded(Component* c) {
  c->engineOrder_ = NextOrder();
  if (c->gameObject->destroyed_) {  // added to an object on its way out: never wakes
    c->engineDestroyed_ = true;
    return;
  }
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(c);
  } else if (c->gameObject->activeInHierarchy()) {
    AwakeNow(c);
  }
}

void Scene::AwakeNow(Component* c) {
  // Marked and queued before the call, so code reached from Awake already sees the component as
  // awoken, and components it adds queue for Start behind it.
  c->engineAwoken_ = true;
  pendingStart_.push_back(c);
  c->Awake();
}

void Scene::InsertLive(Component* c) {
  // Inserting at the sorted place keeps the list in LiveBefore order without sorting it again,
  // even when an early object gets a component late.
  auto insert = [c](std::vector<Component*>& list) { list.insert(std::upper_bound(list.begin(), list.end(), c, LiveBefore), c); };
  if (c->engineHooks_ & Component::kHookUpdate) insert(liveUpdate_);
  if (c->engineHooks_ & Component::kHookLateUpdate) insert(liveLate_);
  if (c->engineHooks_ & Component::kHookFixedUpdate) insert(liveFixed_);
}

void Scene::Unpark(Component* c) {
  c->engineParked_ = false;
  pendingStart_.push_back(c);
}

void Scene::RunPendingStarts() {
  // A component on an inactive object cannot start before the object becomes
  // active: it is set aside (parked) until its object's activation hands it
  // back, so that a frame with nothing to start costs nothing. (The batch is
  // sorted, so where a component waits does not change the order.)
  // Starts may create objects whose components must start in this same phase,
  // so run batches until nothing ready is left.
  while (!pendingStart_.empty()) {
    startBatch_.clear();
    size_t keep = 0;
    for (Component* c : pendingStart_) {
      if (c->engineDestroyed_) continue;
      if (c->isActiveAndEnabled())
        startBatch_.push_back(c);
      else if (!c->gameObject->activeInHierarchy())
        c->engineParked_ = true;
      else
        pendingStart_[keep++] = c;
    }
    pendingStart_.resize(keep);
    if (startBatch_.empty()) break;
    std::stable_sort(startBatch_.begin(), startBatch_.end(), LiveBefore);
    // An earlier Start of the batch may have disabled a component or
    // deactivated its object: it waits until it is enabled and active again.
    for (Component* c : startBatch_) {
      if (c->engineDestroyed_) continue;
      if (!c->isActiveAndEnabled()) {
        pendingStart_.push_back(c);
        continue;
      }
      c->engineStarted_ = true;
      InsertLive(c);
      c->Start();
    }
  }
}

// The live lists do not change while these run: new components wait in
// pendingStart_, destroyed ones are only flagged until FlushDestroyed. So the
// list's start and length are read once, not again after every call.
namespace {
template <class Call>
inline void RunLive(const std::vector<Component*>& list, Call call) {
  Component* const* live = list.data();
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i)
    if (live[i]->isActiveAndEnabled()) call(live[i]);
}
}  // namespace

void Scene::RunFixedUpdates() {
  RunLive(liveFixed_, [](Component* c) { c->FixedUpdate(); });
}

void Scene::RunUpdates() {
  RunLive(liveUpdate_, [](Component* c) { c->Update(); });
}

void Scene::RunLateUpdates() {
  RunLive(liveLate_, [](Component* c) { c->LateUpdate(); });
}

void Scene::QueueDestroy(GameObject* obj) {
  if (obj->destroyed_) return;
  obj->destroyed_ = true;
  objectsDestroyed_ = true;
  ++destroyRequests_;
  for (auto& c : obj->components_) c->engineDestroyed_ = true;
  for (Transform* child : obj->transform->children_) QueueDestroy(child->gameObject);
}

void Scene::QueueDestroy(Component* c) {
  if (c->engineDestroyed_) return;
  c->engineDestroyed_ = true;
  ++destroyRequests_;
  destroyedComponents_.push_back(c);
}

void Scene::FlushDestroyed() {
  if (!objectsDestroyed_ && destroyedComponents_.empty()) return;
  // Callbacks first, while every object still exists. An OnDestroy may
  // destroy or make more objects and components: walk by index and go round
  // again until a pass finds nothing new; each component hears OnDestroy once.
  for (uint64_t seen = ~uint64_t{0}; seen != destroyRequests_;) {
    seen = destroyRequests_;
    for (size_t i = 0; i < destroyedComponents_.size(); ++i) NotifyDestroy(destroyedComponents_[i]);
    if (!objectsDestroyed_) continue;
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* obj = objects_[i].get();
      if (!obj->destroyed_) continue;
      for (size_t k = 0; k < obj->components_.size(); ++k) NotifyDestroy(obj->components_[k].get());
    }
  }

  auto gone = [](Component* c) { return c->engineDestroyed_; };
  for (auto* list : {&liveUpdate_, &liveLate_, &liveFixed_}) list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
  pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), gone), pendingStart_.end());
  pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), gone), pendingAwake_.end());

  for (Component* c : destroyedComponents_) {
    GameObject* obj = c->gameObject;
    auto& list = obj->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
    obj->triggerHooks_ = 0;
    for (const auto& k : list) obj->triggerHooks_ |= k->engineHooks_ & Component::kTriggerHooks;
  }
  destroyedComponents_.clear();

  if (objectsDestroyed_) {
    objectsDestroyed_ = false;
    // Unlink the top of every destroyed subtree from a surviving parent.
    for (auto& obj : objects_) {
      if (!obj->destroyed_) continue;
      Transform* p = obj->transform->parent_;
      if (!p || !p->gameObject->destroyed_) obj->transform->DetachFromParent();
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; }),
                   objects_.end());
  }
}
