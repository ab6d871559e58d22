#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/JointSpring.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"
#include "platform/WheelFrictionCurve.h"
#include "platform/WheelHit.h"

class Rigidbody;

// A car wheel: a ray-cast suspension with a spinning tyre, pushing the rigid
// body it belongs to (the nearest Rigidbody on its object or an ancestor).
// The wheel hangs from its object's position (plus center) along the object's
// down axis: fully compressed at the mount, fully extended suspensionDistance
// below it. Every physics step, before the world integrates, the wheel casts a
// ray from the mount, and on contact pushes the body at the contact point with
// the suspension force and the tyre's forward and sideways forces from the
// friction curves. Motor and brake torque act on the wheel's spin; the tyre
// couples the spin to the ground. Triggers and the body's own colliders are
// not ground. Moving the object's local position (a bump) moves the mount.
class WheelCollider : public Component {
 public:
  Vector3 center;                        // metres, mount offset in the object's frame
  float radius = 0.5f;                   // metres
  float mass = 20.0f;                    // kg, of the wheel (its spin inertia is ½·m·r²)
  float wheelDampingRate = 0.25f;        // N·m·s, spin lost to bearings
  float suspensionDistance = 0.3f;       // metres of travel
  JointSpring suspensionSpring;          // spring, damper, rest point
  WheelFrictionCurve forwardFriction;    // rolling direction grip
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};  // sideways grip
  float motorTorque = 0.0f;              // N·m on the spin, + drives forward
  float brakeTorque = 0.0f;              // N·m, ≥ 0, slows the spin toward 0
  float steerAngle = 0.0f;               // degrees about the object's up axis, + turns right

  WheelCollider();
  ~WheelCollider() override;

  Rigidbody* attachedRigidbody() const;
  // Touching ground after the last step.
  bool isGrounded() const { return grounded_; }
  // The contact of the last step; false (hit untouched) when in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // Centre of the wheel with the suspension's travel, and its rotation with
  // steer and spin, as of the last step (before the first step: fully extended).
  void GetWorldPose(Vector3& pos, Quaternion& rot) const;
  // Spin, revolutions per minute (+ rolling forward).
  float rpm() const;
  // The share of the body's mass this wheel carries at rest: the split of the
  // mass over the body's active wheels with the least spread that balances
  // about the centre of mass in the body's x–z plane (a wheel nearer the
  // centre of mass carries more; the shares sum to the mass). Recomputed when
  // the mass, the centre of mass or a wheel's mount changes.
  float sprungMass() const { return sprungMass_; }
  // How far the suspension is pushed in after the last step: 0 fully
  // extended (or in the air), 1 fully compressed.
  float suspensionCompression() const;
  // The turns of the steer (about the object's up) and of the spin (about its
  // right), worked out again only when their angles change.
  const Quaternion& steerRotation() const;
  const Quaternion& spinRotation() const;

  void Awake() override;
  void OnDestroy() override;

  // Engine bookkeeping and state the world's step writes.
  uint64_t physicsOrder_ = 0;
  bool physicsRegistered_ = false;
  Rigidbody* body_ = nullptr;
  bool grounded_ = false;
  WheelHit hit_;
  float travel_ = 0.0f;          // metres, current extension below the mount
  float compression_ = 0.0f;     // metres, last step's compression
  float spin_ = 0.0f;            // rad/s, + rolling forward
  float spinAngle_ = 0.0f;       // degrees, accumulated spin for the pose
  float sprungMass_ = 0.0f;      // kg
  float brakeCap_ = 0.0f;        // rad/s the brake can take off the spin this step
  float spinStart_ = 0.0f;       // rad/s, this step's spin after drive and bearings, before the tyre
  Vector3 tyreForce_;            // N, the tyre's force on the body this step (world)
  const void* groundBody_ = nullptr;  // the body under the wheel this step, if the ground moves
  bool contactReset_ = false;    // set by a teleport: the next contact has no damper history
  // The mount the sprung mass was split for (the wheel's own local pose and centre).
  const void* sprungParent_ = nullptr;
  Vector3 sprungLocalPosition_;
  Quaternion sprungLocalRotation_;
  Vector3 sprungLocalScale_;
  Vector3 sprungCenter_;
  bool sprungActive_ = false;
  float sprungOffsetX_ = 0.0f;   // metres, mount from the centre of mass along the body's x
  float sprungOffsetZ_ = 0.0f;   // metres, along the body's z
  // The angles (their bits) the steer and spin turns were worked out for.
  mutable uint32_t steerBits_ = 0, spinBits_ = 0;
  mutable Quaternion steerTurn_ = Quaternion::AngleAxis(0.0f, Vector3::up());
  mutable Quaternion spinTurn_ = Quaternion::AngleAxis(0.0f, Vector3::right());
};
