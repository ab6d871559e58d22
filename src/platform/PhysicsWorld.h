#pragma once

#include <cstdint>
#include <memory>

#include "platform/EngineSystem.h"

class Collider;
class Rigidbody;
class WheelCollider;
struct RaycastHit;
struct Vector3;

// The physics world, an engine system: after every FixedUpdate pass it takes
// in new and changed components, runs the wheels, integrates the rigid bodies,
// writes their poses to their transforms and sends the trigger events. It is
// added to the engine the first time a physics component or query needs it;
// leaving a scene or resetting the engine drops every body.
class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  // The engine's physics world, added on first use.
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;
  void SceneUnloading() override;
  void Reset() override;

  // Component registration (Awake / OnDestroy of the physics components).
  void Add(Collider* c);
  void Remove(Collider* c);
  void Add(Rigidbody* rb);
  void Remove(Rigidbody* rb);
  void Add(WheelCollider* w);
  void Remove(WheelCollider* w);
  // A collider's shape changed: take it in again at the next step.
  void Refresh(Collider* c);
  // Rigid-body pose and velocity changes made by game code.
  void Teleport(Rigidbody* rb);
  void CenterOfMassChanged(Rigidbody* rb);
  void InertiaChanged(Rigidbody* rb);
  void SyncAll();

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               bool hitTriggers, RaycastHit* hit);

  // Changes whenever the answer of a ray may have changed: a body placed or
  // moved (each step), a collider added, removed, switched on or off, resized.
  uint64_t QueryVersion();
  // Counts for tests and benchmarks.
  int bodyCount() const;
  int colliderCount() const;
  int activeTriggerPairs() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
