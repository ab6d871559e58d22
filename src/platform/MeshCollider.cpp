#include "platform/MeshCollider.h"

#include "platform/PhysicsWorld.h"

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  if (physicsRegistered_) PhysicsWorld::Get().Refresh(this);
}
