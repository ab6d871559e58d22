/*
 * Converts between Euler degrees, look directions and quaternions, and blends and compares
 * rotations. Euler and eulerAngles share the order Ry * Rx * Rz and must change together, or
 * angles stop round-tripping. LookRotation builds perpendicular axes that FromAxes turns into a
 * quaternion.
 */
#include "platform/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

// Needs perpendicular unit axes. In each branch s is four times the component solved directly,
// chosen so the divisor stays well off zero: a half turn about y has diagonal -1, 1, -1, so the y
// branch gets s = 4 and y = 1.
static Quaternion FromAxes(const Vector3& xa, const Vector3& ya, const Vector3& za) {
  // Columns of the rotation matrix are the rotated x, y and z axes.
  float m00 = xa.x, m01 = ya.x, m02 = za.x;
  float m10 = xa.y, m11 = ya.y, m12 = za.y;
  float m20 = xa.z, m21 = ya.z, m22 = za.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() < 1e-12f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  if (r.sqrMagnitude() < 1e-12f) {
    // Forward parallel to up: any right axis will do; pick one that is stable.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::forward(), f);
  }
  r = r.normalized();
  // Recomputed because the given up need not be perpendicular to forward.
  Vector3 u = Vector3::Cross(f, r);
  return FromAxes(r, u, f);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = bIn;
  float cosom = Dot(a, b);
  // q and -q are the same rotation; negating b takes the shorter arc.
  if (cosom < 0.0f) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float s0, s1;
  // Nearly equal rotations make sinom approach zero, so linear weights replace the division.
  if (cosom > 0.9995f) {
    s0 = 1.0f - t;
    s1 = t;
  } else {
    float omega = std::acos(cosom);
    float sinom = std::sin(omega);
    s0 = std::sin((1.0f - t) * omega) / sinom;
    s1 = std::sin(t * omega) / sinom;
  }
  return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // The cap at 1 keeps rounding from making acos return NaN; angles under about 0.16 degrees read
  // as 0.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself, which must read as 0.
  if (r >= 359.9999f) r = 0.0f;
  return r;
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries needed for R = Ry * Rx * Rz.
  float m02 = 2.0f * (q.x * q.z + q.w * q.y);
  float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
  float m10 = 2.0f * (q.x * q.y + q.w * q.z);
  float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
  float m20 = 2.0f * (q.x * q.z - q.w * q.y);
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // At x = ±90 degrees y and z turn about the same axis, so y takes the whole turn: (90, 50, 20)
    // reads back as (90, 30, 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}
