#pragma once

#include <cstdint>

// The engine's generator (xoshiro128**). Integer ranges exclude the upper
// bound, real ranges include both. Seeded from the clock at start-up in play;
// InitState makes runs repeatable.
class Random {
 public:
  static void InitState(uint32_t seed);
  // min <= r < max; min when max <= min.
  static int Range(int min, int max);
  // min <= r <= max.
  static float Range(float min, float max);
  // 0 <= r <= 1.
  static float value();
  static uint32_t NextU32();
};
