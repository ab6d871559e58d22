#pragma once

// Scalar helpers with the engine's conventions (angles in degrees).
struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  static constexpr float Infinity = __builtin_huge_valf();

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  // Interpolation with t clamped to 0..1.
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to 0..1; 0 when a equals b.
  static constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  static float MoveTowards(float current, float target, float maxDelta);
  static bool Approximately(float a, float b);
  // v wrapped into 0..length.
  static float Repeat(float v, float length);
  // Shortest signed difference between two angles, degrees in -180..180.
  static float DeltaAngle(float current, float target);
  static float LerpAngle(float a, float b, float t);
  static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
  static int RoundToInt(float v);
  static int CeilToInt(float v);
  static int FloorToInt(float v);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
};
