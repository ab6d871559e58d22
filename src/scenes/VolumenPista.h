#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

// A box-shaped trigger volume of the track (timing lines, pit and off-track
// volumes, AI markers, overtaking zones, lap markers), centred on its object.
class VolumenPista : public Component {
 public:
  Vector3 tamano;  // size in the object's own frame, metres: across (x), up (y), along (z)

  // True when a world point lies inside the box.
  bool Contiene(const Vector3& puntoMundo) const;
};
