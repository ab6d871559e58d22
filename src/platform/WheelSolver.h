#pragma once

// The suspension and tyre model of the wheel colliders, run by the physics
// world every step before it integrates. Shared by the platform's physics
// sources only (it sees Bullet's types through PhysicsBackend.h).

#include "platform/PhysicsBackend.h"

class PhysicsGround;

class WheelSolver {
 public:
  // First pass of a wheel on a dynamic body in the world: its ray, the
  // suspension push (applied at once) and the tyre's frame on the ground. The
  // wheel's sprungMass_ is set by the world beforehand.
  // gravity: the magnitude of the world's gravity, m/s², worked out once a step.
  static void Suspension(WheelCollider* w, PhysicsBodyState* bs, const PhysicsGround& ground, float dt, float gravity);
  // Second pass, once every suspension push of every body is in: the tyre
  // forces of the body's grounded wheels, and their spin.
  static void Tyres(PhysicsBodyState* bs, float dt, float gravity);

 private:
  static void Tyre(WheelCollider* w, PhysicsBodyState* bs, float dt, float gravity);
};
