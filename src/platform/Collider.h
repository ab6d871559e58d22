#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/PhysicMaterial.h"
#include "platform/Vector3.h"

class Rigidbody;
struct PhysicsColliderState;

// Base of every shape of the physics world. A collider with a Rigidbody on its
// own object or on an ancestor moves with that body (its shape is part of the
// body's compound, and it keeps its pose relative to the body as it was when the
// world took it in); any other collider is static. The collider's layer is its
// object's layer (0..31).
//
// A trigger collider stops nothing: it reports OnTriggerEnter, OnTriggerStay
// (every later step while the overlap lasts) and OnTriggerExit to the
// components of both objects (and of the rigid body's object when that is
// another one), for pairs where at least one side has a rigid body. Moving
// colliders are swept between steps, so a fast sensor never skips a thin gate.
//
// The world takes in a collider's settings (size, trigger flag, material, pose
// of a static collider) on the first physics step or query after it woke; a
// later change of those needs Physics::SyncTransforms() (a body's own
// colliders are watched and follow at once). Taken in again so, a collider
// keeps its trigger pairs: an overlap that goes on reports stays, not a new
// enter. Deactivating the object or disabling the collider takes it out of
// the world; the pairs it was in end without an exit event, as they do when
// it is destroyed, and events still pending in that step's dispatch are not
// delivered.
class Collider : public Component {
 public:
  bool isTrigger = false;  // true: reports overlaps and stops nothing

  Collider();
  ~Collider() override;

  // The rigid body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;

  // Gives the collider its own copy of a material asset, named asset name + " (Instance)".
  void SetMaterial(const PhysicMaterial& asset);
  // The collider's run-time material (its address stays the same for the
  // collider's life, so it can be cached). Without SetMaterial it is a copy of
  // the default material, named "Default (Instance)".
  const PhysicMaterial& material() const { return material_; }
  PhysicMaterial& material() { return material_; }
  // The asset that SetMaterial was given last (its name without " (Instance)").
  const std::string& sharedMaterialName() const { return sharedName_; }

  void Awake() override;
  void OnDestroy() override;

  // Engine bookkeeping; game code does not touch these.
  PhysicsColliderState* physicsState_ = nullptr;
  uint64_t physicsOrder_ = 0;  // registration order, orders trigger events
  bool physicsRegistered_ = false;

 private:
  PhysicMaterial material_;
  std::string sharedName_ = "Default";
};
