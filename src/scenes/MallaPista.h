#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

// A painted triangle mesh of the track in its object's frame (the driving
// line); the ground itself is made of mesh colliders.
class MallaPista : public Component {
 public:
  std::string material;            // material name the renderer draws it with
  std::vector<Vector3> vertices;   // local positions, metres
  std::vector<uint32_t> triangulos;  // three vertex indices per triangle

  int cantidadTriangulos() const { return static_cast<int>(triangulos.size() / 3); }
  // Adds the quad a-b-c-d (in order around it) as two triangles.
  void AgregarCuadro(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
};
