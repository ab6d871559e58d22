#pragma once

#include "platform/Vector3.h"

class Collider;

// Where a wheel touches the ground.
struct WheelHit {
  Collider* collider = nullptr;  // ground collider (its material names the surface)
  Vector3 point;                 // contact point, world
  Vector3 normal;                // ground normal, world
  Vector3 forwardDir;            // rolling direction on the ground, world
  Vector3 sidewaysDir;           // wheel's right on the ground, world
  float force = 0.0f;            // N, suspension force (the tyre's load)
  float forwardSlip = 0.0f;      // rolling slip ratio (> 0 spinning, < 0 braking)
  float sidewaysSlip = 0.0f;     // sideways slip ratio (> 0 sliding to the right)
};
