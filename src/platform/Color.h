/*
 * A plain colour value usable in constant expressions, with a few named colours and exact
 * equality, so channels that differ by rounding compare unequal.
 */
#pragma once

// A linear RGBA colour, each channel 0..1.
struct Color {
  float r = 0.0f;  // red 0..1
  float g = 0.0f;  // green 0..1
  float b = 0.0f;  // blue 0..1
  float a = 1.0f;  // opacity 0..1

  constexpr Color() = default;
  // Channels are stored as given, without clamping; leaving out a_ gives an opaque colour.
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr bool operator==(const Color& o) const = default;
};
