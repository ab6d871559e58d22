#pragma once

#include <cmath>

#include "platform/Mathf.h"
#include "platform/Vector3.h"

// A rotation. Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
  // (Inline, as normalized(): the physics step and the transforms call them thousands of times a step.)
  static Quaternion AngleAxis(float deg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    const float h = deg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  // Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle between two rotations, degrees.
  static float Angle(const Quaternion& a, const Quaternion& b);

  // Euler angles in degrees, each in 0..360.
  Vector3 eulerAngles() const;
  Quaternion normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
  }

  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates a vector (inline: the physics step rotates thousands a step).
  Vector3 operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q(x, y, z);
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
  constexpr bool operator==(const Quaternion& o) const = default;
};
