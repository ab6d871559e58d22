/*
 * Vector arithmetic on three floats, returning new values except for the compound assignments,
 * which change the left side. normalized and Project return zero for near-zero lengths instead of
 * dividing, while operator/ has no such check. ProjectOnPlane is what remains of a vector once
 * Project's part is taken away.
 */
#pragma once

#include <cmath>

// A point or direction in the engine's frame: x right, y up, z forward, metres.
struct Vector3 {
  float x = 0.0f;  // right
  float y = 0.0f;  // up
  float z = 0.0f;  // forward

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // Exact comparison per component: results that differ by rounding are unequal, and a NaN
  // component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector3& o) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  // Saves the square root when lengths are only compared; the limit must then be squared too, so 2
  // m is compared as 4.
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Unit vector in the same direction; zero for a (near) zero vector.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? *this / m : zero();
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: right × up is (1,0,0) × (0,1,0) = (0,0,1), forward; swapping the arguments
  // negates the result.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Linear interpolation with t clamped to 0..1.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
  }
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    // onNormal need not have unit length, as the division by sq cancels it: (3,4,0) onto (0,2,0)
    // gives (0,2,0) · 8/4 = (0,4,0).
    return sq < 1e-12f ? zero() : onNormal * (Dot(v, onNormal) / sq);
  }
  // With a near-zero normal Project gives zero, so v comes back unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
  // Unsigned angle between two directions, degrees.
  static float Angle(const Vector3& a, const Vector3& b);
  // Signed angle from a to b around axis, degrees.
  static float SignedAngle(const Vector3& a, const Vector3& b, const Vector3& axis);
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
