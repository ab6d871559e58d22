/*
 * Builds and evaluates curves made of keys with slopes. Every constructor and factory goes through
 * AddKey, which keeps the keys sorted with unique times, and Evaluate depends on that order for
 * its binary search.
 */
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope becomes 0; AddKey then keeps only the second
  // key.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value, 0, 0), Keyframe(t1, value, 0, 0)});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  // NaN compares false with every key and would fall past both ends; like
  // any non-finite time it gives an end key.
  if (std::isnan(t)) return keys_.front().value;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Finds the first key after t. The end checks above ensure it exists and has a predecessor.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  // A step: the earlier value holds until the next key's time, and no infinity enters the sums
  // below.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float dt = b.time - a.time;
  float s = (t - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  // Hermite weights; slopes are scaled by dt because s runs from 0 to 1. Flat keys (0, 0) and (2,
  // 10) at t = 0.5 give s = 0.25, h01 = 0.15625 and the value 1.5625.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}
