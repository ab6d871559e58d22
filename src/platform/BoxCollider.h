#pragma once

#include "platform/Collider.h"
#include "platform/Vector3.h"

// A box in its object's frame, scaled by the object's world scale.
class BoxCollider : public Collider {
 public:
  Vector3 center;                     // metres, box centre in the object's frame
  Vector3 size = Vector3::one();      // metres, edge lengths before the object's scale
};
