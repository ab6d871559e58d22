#pragma once

#include <memory>
#include <string>
#include <vector>

class Component;
class GameObject;
class Transform;

// The objects of one loaded scene and the lifecycle bookkeeping of their
// components. Objects are kept in creation order; started components are kept
// in a list ordered by (object creation, component creation) so that every
// per-frame call runs in a deterministic order without searching.
class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<Transform*>& roots() const { return roots_; }

  GameObject* CreateObject(std::string name, Transform* parent);

  // While a build is open (an Instantiate or the scene builder), Awake calls
  // wait; closing the outermost build runs them in creation order.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  // A build is open, or its deferred Awakes are running: scene loads wait.
  bool buildOpen() const { return buildDepth_ > 0 || waking_ > 0; }

  // Frame phases, called by the Engine.
  void RunPendingStarts();
  void RunFixedUpdates();
  void RunUpdates();
  void RunLateUpdates();
  // Removes what Destroy marked during the frame.
  void FlushDestroyed();
  // Gives every awoken component its OnDestroy (once), before the scene goes.
  void Teardown();

  // Engine bookkeeping used by GameObject and Transform.
  void ComponentAdded(Component* c);
  void AwakeNow(Component* c);
  void QueueDestroy(GameObject* obj);
  void QueueDestroy(Component* c);
  // A component set aside while its object was inactive: the object became
  // active, so it waits for Start with the others again.
  void Unpark(Component* c);
  void AddRoot(Transform* t) { roots_.push_back(t); }
  void RemoveRoot(Transform* t);
  std::vector<Transform*>& mutableRoots() { return roots_; }
  uint64_t NextOrder() { return nextOrder_++; }

 private:
  void InsertLive(Component* c);
  // Marks a component destroyed and calls its OnDestroy if it woke and has not heard it yet.
  void NotifyDestroy(Component* c);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Transform*> roots_;                     // top-level objects, sibling order
  std::vector<Component*> liveUpdate_;                // started, with Update, ordered by (object, component)
  std::vector<Component*> liveLate_;                  // started, with LateUpdate, same order
  std::vector<Component*> liveFixed_;                 // started, with FixedUpdate, same order
  std::vector<Component*> pendingStart_;              // awoken, waiting for Start
  std::vector<Component*> pendingAwake_;              // added during a build
  std::vector<Component*> startBatch_;                // scratch for RunPendingStarts
  std::vector<Component*> destroyedComponents_;       // Destroy(Component*) this frame
  bool objectsDestroyed_ = false;                     // Destroy(GameObject*) this frame
  int buildDepth_ = 0;
  int waking_ = 0;                                    // EndBuild running the deferred Awakes
  uint64_t destroyRequests_ = 0;                      // Destroy calls taken, to drain FlushDestroyed
  uint64_t nextOrder_ = 1;
};
