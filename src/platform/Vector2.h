/*
 * A plain pair of floats with component-wise arithmetic and length helpers. Operators return new
 * values, except +=, which changes the vector in place.
 */
#pragma once

#include <cmath>

// A 2D point or direction (screen units, or a plane's x/y).
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }

  constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
  // Compares components exactly, with no tolerance, so results of rounded arithmetic may differ
  // slightly and compare unequal.
  constexpr bool operator==(const Vector2& o) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Needs no square root, so it suits comparing lengths: (3, 4) gives 25 where magnitude gives 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
};
