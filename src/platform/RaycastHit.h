#pragma once

#include "platform/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

// What a ray met first.
struct RaycastHit {
  Collider* collider = nullptr;    // the collider hit
  Rigidbody* rigidbody = nullptr;  // the body that collider moves with, or null
  Vector3 point;                   // world point of the hit
  Vector3 normal;                  // surface normal there, world
  float distance = 0.0f;           // metres from the ray's origin

  Transform* transform() const;
};
