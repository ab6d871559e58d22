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
  bool engineParked_ = false;  // awoken, waiting for Start until its object becomes active (in no list meanwhile)
  uint8_t engineHooks_ = kAllHooks;  // which per-frame and trigger hooks the class overrides

  static constexpr uint8_t kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kHookTriggerEnter = 8,
                           kHookTriggerStay = 16, kHookTriggerExit = 32, kAllHooks = 63,
                           kTriggerHooks = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit;
  // Works out at compile time which per-frame and trigger hooks a component
  // class overrides, so that components without them cost nothing per frame
  // and hear no trigger events they would ignore.
  template <class T>
  static constexpr uint8_t HooksOf() {
    return HookOf<T, kHookUpdate>() | HookOf<T, kHookLateUpdate>() | HookOf<T, kHookFixedUpdate>() |
           HookOf<T, kHookTriggerEnter>() | HookOf<T, kHookTriggerStay>() | HookOf<T, kHookTriggerExit>();
  }

 private:
  // The hook's bit when T's version of it is not Component's own empty one.
  // A hook declared private (or overloaded) in the class cannot be inspected:
  // it counts as overridden.
  template <class T, uint8_t Hook>
  static constexpr uint8_t HookOf() {
    if constexpr (Hook == kHookUpdate) {
      if constexpr (requires { &T::Update; }) return std::is_same_v<decltype(&T::Update), void (Component::*)()> ? 0 : Hook;
    } else if constexpr (Hook == kHookLateUpdate) {
      if constexpr (requires { &T::LateUpdate; })
        return std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()> ? 0 : Hook;
    } else if constexpr (Hook == kHookFixedUpdate) {
      if constexpr (requires { &T::FixedUpdate; })
        return std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()> ? 0 : Hook;
    } else if constexpr (Hook == kHookTriggerEnter) {
      if constexpr (requires { &T::OnTriggerEnter; })
        return std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ? 0 : Hook;
    } else if constexpr (Hook == kHookTriggerStay) {
      if constexpr (requires { &T::OnTriggerStay; })
        return std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ? 0 : Hook;
    } else if constexpr (Hook == kHookTriggerExit) {
      if constexpr (requires { &T::OnTriggerExit; })
        return std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)> ? 0 : Hook;
    }
    return Hook;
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
