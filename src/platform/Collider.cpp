/*
 * Ties a collider's stay in the physics world to its lifetime: Awake adds it, and OnDestroy or the
 * destructor removes it while physicsRegistered_ is set.
 */
#include "platform/Collider.h"

#include "platform/PhysicsBackend.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"

Collider::Collider() : material_("Default (Instance)") {}

Collider::~Collider() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

void Collider::Awake() { PhysicsWorld::Get().Add(this); }

void Collider::OnDestroy() {
  if (physicsRegistered_) PhysicsWorld::Get().Remove(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // Once physicsState_ is set its body is the answer, even when null, and the hierarchy is not
  // walked.
  if (physicsState_) return physicsState_->body;
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject->GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

void Collider::SetMaterial(const PhysicMaterial& asset) {
  material_ = asset;
  material_.name = asset.name + " (Instance)";
  sharedName_ = asset.name;
}
