#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

struct PhysicsBodyState;

// How AddForce and its kin use their vector.
enum class ForceMode {
  Force,           // newtons, over the step (divided by mass, times the step)
  Acceleration,    // m/s², over the step, whatever the mass
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

// A body moved by the physics world. Its colliders are those of its object and
// of its descendants that have no rigid body of their own. Every physics step
// the world applies the accumulated forces and the wheels' forces, integrates,
// and writes the body's pose to its object's transform. Moving the transform
// from game code between steps teleports the body (velocity kept; see SetPosition).
//
// Drag: every step the velocity is scaled by max(0, 1 − drag × step), the
// angular velocity likewise by angularDrag.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;                 // kg, > 0
  float drag = 0.0f;                 // 1/s, linear velocity loss per second
  float angularDrag = 0.05f;         // 1/s, angular velocity loss per second
  bool useGravity = true;            // false: Physics::gravity does not act on it
  bool isKinematic = false;          // true: follows its transform, pushes others, feels nothing
  float maxAngularVelocity = 7.0f;   // rad/s, spin is clamped to this after every step
  bool continuousCollision = true;   // sweep fast motion against other solids (no tunnelling)
  bool interpolate = false;          // drawn between its poses of the last two physics steps

  Rigidbody();
  ~Rigidbody() override;

  // Centre of mass in the object's frame, metres. Until it is set, the centre
  // of the colliders' bounds.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  // Inertia about the centre of mass along the object's axes, kg·m². Until it
  // is set, derived from the colliders' boxes and the mass (zero before the
  // world first takes the body in); once set it is kept through mass and
  // collider changes until ResetInertiaTensor. Components must be > 0.
  Vector3 inertiaTensor() const;
  void SetInertiaTensor(const Vector3& inertia);
  void ResetInertiaTensor();

  // World-frame velocity, m/s, and angular velocity, rad/s.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // Velocity of a world point fixed to the body, m/s.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // Pose of the body (its object's world pose). Setting it teleports the body
  // and its transform at once, velocity kept, and the move is not swept for
  // triggers. After any teleport (this, or game code moving the transform)
  // the body's wheels start the next step rolling at the body's velocity
  // where they hang, as it is then (so set the velocity too), with their tyre
  // and damper history cleared.
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  // The object's world pose at the start of the last physics step (after any
  // teleport, so a teleported body's previous pose is where it was put), for
  // drawing it between its last two steps; before its first step, its pose.
  void GetPreviousPose(Vector3& pos, Quaternion& rot) const;
  // Kinematic bodies travel to the pose during the next step (pushing what is
  // in the way, sweeping triggers); dynamic ones are teleported.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);

  void Awake() override;
  void OnDestroy() override;

  // Engine bookkeeping; game code does not touch these.
  PhysicsBodyState* physicsState_ = nullptr;
  uint64_t physicsOrder_ = 0;
  bool physicsRegistered_ = false;
  // State kept by the component while the world has no body for it yet.
  Vector3 pendingVelocity_;
  Vector3 pendingAngularVelocity_;
  Vector3 centerOfMass_;
  bool centerOfMassSet_ = false;
  Vector3 inertiaTensor_;
  bool inertiaTensorSet_ = false;
  // Forces (N, world) and torques (N·m, world, about the centre of mass) for
  // the next step, and the impulses and velocity changes applied before it.
  Vector3 force_;
  Vector3 torque_;
  Vector3 impulse_;                 // N·s
  Vector3 impulseTorque_;           // N·m·s
  Vector3 velocityChange_;          // m/s
  Vector3 angularVelocityChange_;   // rad/s
  bool moveTargetSet_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
};
