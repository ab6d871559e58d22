#pragma once

#include <cstdint>
#include <vector>

#include "platform/Collider.h"
#include "platform/Vector3.h"

// A triangle mesh in its object's frame, for static ground and walls. It is
// never a trigger and never moves: a mesh collider under a rigid body, or marked
// as trigger, is left out of the world with a log line. The world bakes the
// mesh at the object's pose when it takes it in and welds the triangles' inner
// edges, so boxes slide over them without catching. Both faces collide.
class MeshCollider : public Collider {
 public:
  // Vertices in the object's frame and three indices per triangle. A bad
  // index leaves the collider empty, with a log line, when the world takes it in.
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

 private:
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> indices_;
};
