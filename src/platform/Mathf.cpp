/*
 * Computes steps, angles, rounding and damping on plain floats. LerpAngle builds on DeltaAngle,
 * which builds on Repeat; SmoothDamp carries its state between calls in the caller's velocity.
 */
#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target prevents overshoot: from 9 towards 10 by 3 gives 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance is relative, with a tiny floor so that two zeros still compare equal.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

float Mathf::Repeat(float v, float length) {
  // floor wraps negatives upwards: -30 with length 360 gives 330.
  return Clamp(v - std::floor(v / length) * length, 0.0f, length);
}

float Mathf::DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped 340 becomes -20, the shorter way round.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

float Mathf::LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

// Halves round to the even neighbour, as the engine's rounding has always done.
int Mathf::RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int Mathf::CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
int Mathf::FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A polynomial approximation of exp(-x).
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = (out - target) / deltaTime;
  }
  return out;
}
