/*
 * Gives game code one interface to a rigid body whether or not the physics world has built its
 * Bullet counterpart. Getters read the live state when there is one and otherwise the component's
 * own fields; setters store the value here and pass it on when they can. Forces and kinematic
 * targets are not applied here but gathered in fields for the physics step. Awake registers the
 * body with PhysicsWorld, and OnDestroy or the destructor takes it out.
 */
#include "platform/Rigidbody.h"

#include "platform/PhysicsBackend.h"
#include "platform/PhysicsWorld.h"
#include "platform/Transform.h"

Rigidbody::Rigidbody() = default;

// Covers a body deleted while still registered, which would leave the world holding a dangling
// pointer.
Rigidbody::~Rigidbody() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

void Rigidbody::Awake() { PhysicsWorld::Get().Add(this); }

void Rigidbody::OnDestroy() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

Vector3 Rigidbody::centerOfMass() const {
  if (physicsState_) return physicsState_->com;
  return centerOfMass_;
}

// The value is stored even without physics state, and the flag tells a chosen centre from a
// derived one.
void Rigidbody::SetCenterOfMass(const Vector3& local) {
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  if (physicsState_) PhysicsWorld::Get().CenterOfMassChanged(this);
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMassSet_ = false;
  if (physicsState_) PhysicsWorld::Get().CenterOfMassChanged(this);
}

Vector3 Rigidbody::inertiaTensor() const {
  if (physicsState_) return physicsState_->inertia;
  return inertiaTensorSet_ ? inertiaTensor_ : Vector3::zero();
}

void Rigidbody::SetInertiaTensor(const Vector3& inertia) {
  inertiaTensor_ = inertia;
  inertiaTensorSet_ = true;
  if (physicsState_) PhysicsWorld::Get().InertiaChanged(this);
}

void Rigidbody::ResetInertiaTensor() {
  inertiaTensorSet_ = false;
  if (physicsState_) PhysicsWorld::Get().InertiaChanged(this);
}

// Bullet places a body's origin at its centre of mass, so no offset is added; without a body the
// local centre goes through the transform.
Vector3 Rigidbody::worldCenterOfMass() const {
  if (physicsState_ && physicsState_->body) return FromBt(physicsState_->body->getWorldTransform().getOrigin());
  return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::velocity() const {
  if (physicsState_ && physicsState_->body) return FromBt(physicsState_->body->getLinearVelocity());
  return pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
  pendingVelocity_ = v;
  if (physicsState_ && physicsState_->body) physicsState_->body->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
  if (physicsState_ && physicsState_->body) return FromBt(physicsState_->body->getAngularVelocity());
  return pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  pendingAngularVelocity_ = w;
  if (physicsState_ && physicsState_->body) physicsState_->body->setAngularVelocity(ToBt(w));
}

// Spin adds angular velocity x arm: at (0, 2, 0) rad/s, a point 3 m along x from the centre gains
// (0, 0, -6) m/s.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  return velocity() + Vector3::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const { return transform()->position(); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }

// Teleport receives the body and no pose, so the transform is written before the call.
void Rigidbody::SetPosition(const Vector3& p) {
  transform()->SetPosition(p);
  if (physicsState_) PhysicsWorld::Get().Teleport(this);
}

void Rigidbody::SetRotation(const Quaternion& q) {
  transform()->SetRotation(q);
  if (physicsState_) PhysicsWorld::Get().Teleport(this);
}

void Rigidbody::GetPreviousPose(Vector3& pos, Quaternion& rot) const {
  if (physicsState_ && physicsState_->body) {
    pos = physicsState_->previousPosition;
    rot = physicsState_->previousRotation;
    return;
  }
  pos = position();
  rot = rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!isKinematic) {
    SetPosition(p);
    return;
  }
  // The first move request fills the other half with the current pose; a later one leaves it
  // alone, so MovePosition and MoveRotation combine in either order.
  if (!moveTargetSet_) moveRotation_ = rotation();
  movePosition_ = p;
  moveTargetSet_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!isKinematic) {
    SetRotation(q);
    return;
  }
  if (!moveTargetSet_) movePosition_ = position();
  moveRotation_ = q;
  moveTargetSet_ = true;
}

// Calls add up in separate sums by unit. Mass is read at the call: 2 m/s² on 1200 kg adds 2400 N,
// and changing the mass afterwards does not rescale it.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: force_ += f * mass; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

// The sums are in world axes, so the local vector is rotated first.
void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

// Adds the push itself through AddForce, then the turning part arm x f about the centre of mass:
// 10 N along y at 2 m along x gives 20 N·m about z. A point at the centre gives no torque.
void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& worldPoint, ForceMode mode) {
  AddForce(f, mode);
  Vector3 arm = worldPoint - worldCenterOfMass();
  Vector3 t = Vector3::Cross(arm, f);
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: torque_ += t * mass; break;
    case ForceMode::Impulse: impulseTorque_ += t; break;
    // Arm times velocity is not a spin rate, so mass turns it into an angular impulse and it joins
    // impulseTorque_ instead of angularVelocityChange_.
    case ForceMode::VelocityChange: impulseTorque_ += t * mass; break;
  }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: torque_ += t * mass; break;
    case ForceMode::Impulse: impulseTorque_ += t; break;
    // Already in rad/s, so neither mass nor inertia enters.
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }
