#pragma once

// A wheel's suspension spring.
struct JointSpring {
  float spring = 35000.0f;       // N/m, spring rate
  float damper = 4500.0f;        // N·s/m, damping rate
  float targetPosition = 0.5f;   // 0..1 of the travel where the spring rests (0 fully extended, 1 fully compressed)
};
