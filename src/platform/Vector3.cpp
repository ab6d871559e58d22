/*
 * Computes angles in degrees between vectors; SignedAngle takes its size from Angle.
 */
#include "platform/Vector3.h"

#include <algorithm>

float Vector3::Angle(const Vector3& a, const Vector3& b) {
  float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN.
  float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
  return std::acos(c) * 57.29578f;
}

float Vector3::SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis) {
  float angle = Angle(a, b);
  float s = Dot(axis, Cross(a, b));
  return s < 0 ? -angle : angle;
}
