/*
 * Tests world points against a box that turns with its object; the faces count as inside.
 */
#include "scenes/VolumenPista.h"

#include <cmath>

#include "platform/Transform.h"

bool VolumenPista::Contiene(const Vector3& puntoMundo) const {
  Vector3 p = transform()->InverseTransformPoint(puntoMundo);
  return std::fabs(p.x) <= tamano.x / 2 && std::fabs(p.y) <= tamano.y / 2 && std::fabs(p.z) <= tamano.z / 2;
}
