/*
 * Ties a wheel to the physics world and answers questions about its last step. Awake registers the
 * wheel, and the grounded flag, hit, travel and spin read here are state that the world's step
 * writes. The pose combines that state with the object's transform, using two cached turns for
 * steer and spin.
 */
#include "platform/WheelCollider.h"

#include <cstring>

#include "platform/Mathf.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

void WheelCollider::Awake() {
  // Starts at full extension, so a pose asked for before the first step shows the wheel hanging at
  // its lowest.
  travel_ = suspensionDistance;
  PhysicsWorld::Get().Add(this);
}

void WheelCollider::OnDestroy() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  // A body already set in body_ wins; otherwise the search starts at the wheel's own object and
  // climbs to the root, so the nearest one is found.
  if (body_) return body_;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& pos, Quaternion& rot) const {
  Transform* t = transform();
  Quaternion r = t->rotation();
  pos = t->TransformPoint(center) - (r * Vector3::up()) * travel_;
  // Read right to left: the wheel spins about its own axle, then steers, then takes the object's
  // rotation. Swapping the first two would make a steered wheel wobble.
  rot = r * steerRotation() * spinRotation();
}

namespace {
// The turn about the axis for the angle, from the cache when the angle's bits match.
const Quaternion& Turn(float deg, const Vector3& axis, uint32_t& bits, Quaternion& turn) {
  uint32_t b;
  std::memcpy(&b, &deg, sizeof b);
  // Both caches start with bits 0 and the turn for 0 degrees, so they are valid before the first
  // call.
  if (b != bits) {
    bits = b;
    turn = Quaternion::AngleAxis(deg, axis);
  }
  return turn;
}
}  // namespace

const Quaternion& WheelCollider::steerRotation() const { return Turn(steerAngle, Vector3::up(), steerBits_, steerTurn_); }

const Quaternion& WheelCollider::spinRotation() const { return Turn(spinAngle_, Vector3::right(), spinBits_, spinTurn_); }

float WheelCollider::rpm() const { return spin_ * 60.0f / (2.0f * Mathf::PI); }

float WheelCollider::suspensionCompression() const {
  if (!grounded_) return 0.0f;
  // Without travel a grounded wheel counts as fully compressed, which also avoids dividing by
  // zero. With 0.3 m of travel and 0.075 m extended, the result below is 0.75.
  if (!(suspensionDistance > 0.0f)) return 1.0f;
  return Mathf::Clamp01(1.0f - travel_ / suspensionDistance);
}
