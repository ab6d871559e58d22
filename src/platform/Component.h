#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

class GameObject;
class Transform;
class Collider;

// Base of every behaviour attached to a GameObject. The engine calls the
// virtual hooks: Awake when the component is created (deferred until the
// object is active, and until an Instantiate or scene build has finished),
// Start once before its first Update, Update and LateUpdate every frame,
// FixedUpdate every physics step, the trigger hooks after each physics step,
// and OnDestroy when it goes away. Disabled components and components of
// inactive objects get no Start, Update, LateUpdate or FixedUpdate.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject = nullptr;  // owner, set before Awake
  bool enabled = true;               // false: no Start/Update/FixedUpdate calls

  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnDestroy() {}

  Transform* transform() const;
  bool isActiveAndEnabled() const;
  // The class name without namespace decoration, for diagnostics and the scene tree dump.
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;

  // Engine bookkeeping; game code does not touch these.
  uint64_t engineOrder_ = 0;  // global creation counter, orders Start and Update calls
  bool engineAwoken_ = false;
  bool engineStarted_ = false;
  bool engineDestroyed_ = false;
  bool engineDestroyNotified_ = false;  // OnDestroy has run
  uint8_t engineHooks_ = kAllHooks;  // which per-frame hooks the class overrides

  static constexpr uint8_t kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kAllHooks = 7;
  // Works out at compile time which per-frame hooks a component class
  // overrides, so that components without them cost nothing per frame.
  template <class T>
  static constexpr uint8_t HooksOf() {
    // A hook declared private in the class cannot be inspected: count it as overridden.
    uint8_t h = 0;
    if constexpr (requires { &T::Update; }) {
      if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    } else {
      h |= kHookUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kHookLateUpdate;
    } else {
      h |= kHookLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
      if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kHookFixedUpdate;
    } else {
      h |= kHookFixedUpdate;
    }
    return h;
  }
};

#include "platform/GameObject.h"

template <class T>
T* Component::GetComponent() const {
  return gameObject->GetComponent<T>();
}

// Inline: the frame loops and the physics step ask these of every component.
inline Transform* Component::transform() const { return gameObject->transform; }
inline bool Component::isActiveAndEnabled() const {
  return enabled && !engineDestroyed_ && gameObject->activeInHierarchy();
}
