/*
 * Stores the collision mesh by moving both arrays in, without checking indices here.
 */
#include "platform/MeshCollider.h"

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
}
