#pragma once

#include <vector>

// One key of a designer curve: a value at a time with the slopes on each side.
struct Keyframe {
  float time = 0.0f;        // input value at the key
  float value = 0.0f;       // output value at the key
  float inTangent = 0.0f;   // slope arriving at the key (output per input unit)
  float outTangent = 0.0f;  // slope leaving the key; infinite holds the key's value up to the next key

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v, float in = 0.0f, float out = 0.0f)
      : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A curve edited by a designer: keys joined by cubic Hermite pieces. Before
// the first key it holds the first value, after the last key the last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Inserts a key in time order; a key at an existing time replaces it. Returns its index.
  int AddKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }

  // The curve's value at t; 0 for a curve with no keys.
  float Evaluate(float t) const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};
