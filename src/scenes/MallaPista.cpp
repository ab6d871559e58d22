/*
 * Appends quads to an indexed mesh, each with four vertices of its own, split along the a-c
 * diagonal.
 */
#include "scenes/MallaPista.h"


void MallaPista::AgregarCuadro(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
  const uint32_t base = static_cast<uint32_t>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  vertices.push_back(d);
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) triangulos.push_back(base + i);
}

