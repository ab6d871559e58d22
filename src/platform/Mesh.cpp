/*
 * Builds flat-shaded meshes face by face and can measure and check the result. Both Add methods
 * extend all four arrays together and raise version; code that edits the arrays directly has to
 * raise it itself.
 */
#include "platform/Mesh.h"

#include <algorithm>

std::shared_ptr<Mesh> Mesh::Create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

void Mesh::Bounds(Vector3& min, Vector3& max) const {
  if (vertices.empty()) {
    min = max = Vector3::zero();
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the box.
  min = max = vertices.front();
  for (const Vector3& v : vertices) {
    min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
    max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
  }
}

bool Mesh::Valid() const {
  if (triangles.size() % 3 != 0) return false;
  if (normals.size() != vertices.size() || uv.size() != vertices.size()) return false;
  for (uint32_t i : triangles)
    if (i >= vertices.size()) return false;
  return true;
}

void Mesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& ua, const Vector2& ub,
                       const Vector2& uc) {
  Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  // Read before the insert, so the indices name the new vertices: with 6 already present, the
  // triangle is 6, 7, 8.
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  normals.insert(normals.end(), {n, n, n});
  uv.insert(uv.end(), {ua, ub, uc});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
  ++version;
}

void Mesh::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector2& ua,
                   const Vector2& ub, const Vector2& uc, const Vector2& ud) {
  Vector3 n = Vector3::Cross(b - a, c - a);
  // When a, b and c lie in line, their cross product has no usable direction, so the other half of
  // the quad supplies the normal.
  if (n.sqrMagnitude() < 1e-12f) n = Vector3::Cross(c - a, d - a);
  n = n.normalized();
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  normals.insert(normals.end(), {n, n, n, n});
  uv.insert(uv.end(), {ua, ub, uc, ud});
  // Splits the quad along the diagonal from a to c.
  triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  ++version;
}
