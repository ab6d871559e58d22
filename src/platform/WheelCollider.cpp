#include "platform/WheelCollider.h"

#include "platform/Mathf.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

void WheelCollider::Awake() {
  travel_ = suspensionDistance;
  PhysicsWorld::Get().Add(this);
}

void WheelCollider::OnDestroy() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

Rigidbody* WheelCollider::attachedRigidbody() const {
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
  rot = r * Quaternion::AngleAxis(steerAngle, Vector3::up()) * Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

float WheelCollider::rpm() const { return spin_ * 60.0f / (2.0f * Mathf::PI); }

float WheelCollider::suspensionCompression() const {
  if (!grounded_) return 0.0f;
  if (!(suspensionDistance > 0.0f)) return 1.0f;
  return Mathf::Clamp01(1.0f - travel_ / suspensionDistance);
}
