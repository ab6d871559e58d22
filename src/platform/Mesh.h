#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

// A triangle mesh in its own frame: vertex positions with normals and texture
// coordinates, and triangles as index triples. Flat-shaded low-poly models
// give every face its own vertices. The renderer uploads it when it first
// draws it and again whenever `version` changes.
class Mesh {
 public:
  std::string name;                // model part name, for diagnostics
  std::vector<Vector3> vertices;   // metres, mesh frame
  std::vector<Vector3> normals;    // unit, one per vertex
  std::vector<Vector2> uv;         // texture coordinates 0..1, one per vertex
  std::vector<uint32_t> triangles; // three vertex indices per triangle, counter-clockwise seen from outside
  uint32_t version = 1;            // bumped on change so the renderer re-uploads

  static std::shared_ptr<Mesh> Create(std::string name);

  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
  // Smallest and largest corner of the box around every vertex; zeros when empty.
  void Bounds(Vector3& min, Vector3& max) const;
  // True when every index names a vertex and normals and uv match the vertex count.
  bool Valid() const;

  // Appends a flat triangle or quad (corners counter-clockwise seen from
  // outside) with its face normal and the given texture coordinates.
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector2& ua, const Vector2& ub,
                   const Vector2& uc);
  void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector2& ua,
               const Vector2& ub, const Vector2& uc, const Vector2& ud);
};
