#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

// A triangle mesh of the track in its object's frame: the ground of one
// surface (named by its physics material) or the painted driving line.
class MallaPista : public Component {
 public:
  std::string material;            // physics material name ("Asfalto", "Piano", "Pasto", "Grava") or "Guia"
  bool suelo = true;               // drivable ground (false: paint only)
  std::vector<Vector3> vertices;   // local positions, metres
  std::vector<uint32_t> triangulos;  // three vertex indices per triangle

  int cantidadTriangulos() const { return static_cast<int>(triangulos.size() / 3); }
  // Adds the quad a-b-c-d (in order around it) as two triangles.
  void AgregarCuadro(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d);
  // Height of the mesh under a world point seen from above; false when no triangle lies under it.
  bool AlturaBajo(float x, float z, float& altura) const;
};
