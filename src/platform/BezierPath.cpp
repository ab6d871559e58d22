/*
 * Evaluates cubic Bezier segments at even speed. SetPoints samples the curve into a running
 * arc-length table; queries turn a fraction or distance into a length, ParameterAt looks that up
 * to get a segment parameter, and the local result goes through the object's transform when there
 * is one. An empty path skips the table and returns a fallback.
 */
#include "platform/BezierPath.h"

#include <algorithm>
#include <cmath>

#include "platform/Transform.h"

void BezierPath::SetPoints(std::vector<Vector3> localPoints, bool closed) {
  points_ = std::move(localPoints);
  closed_ = closed;
  segments_ = 0;
  cumulative_.clear();
  const int n = static_cast<int>(points_.size());
  // Seven points make two open segments and six make two closed ones; five fit neither pattern.
  if (closed ? (n < 3 || n % 3 != 0) : (n < 4 || (n - 1) % 3 != 0)) {
    points_.clear();
    return;
  }
  segments_ = closed ? n / 3 : (n - 1) / 3;
  const int entries = segments_ * kSamplesPerSegment;
  cumulative_.reserve(entries + 1);
  cumulative_.push_back(0.0f);
  // LocalPoint reads points_ and segments_, so both must be set before sampling starts.
  Vector3 prev = LocalPoint(0.0f);
  double total = 0.0;
  for (int k = 1; k <= entries; ++k) {
    Vector3 p = LocalPoint(static_cast<float>(k) / kSamplesPerSegment);
    total += Vector3::Distance(prev, p);
    cumulative_.push_back(static_cast<float>(total));
    prev = p;
  }
}

// Loop maps exactly 1 to 0, so even an open path yields its first anchor there; reaching the last
// anchor takes Stop.
float BezierPath::Wrap(float t, EndOfPath end) const {
  if (end == EndOfPath::Loop) {
    float f = t - std::floor(t);
    return f >= 1.0f ? 0.0f : f;  // a tiny negative t rounds up to 1: that is the start again
  }
  return std::clamp(t, 0.0f, 1.0f);
}

float BezierPath::ParameterAt(float distance) const {
  // If the table starts 0, 2, 4, a distance of 3 finds k = 2, gives f = 0.5 and returns 1.5 / 64.
  // A distance equal to the full length finds no larger entry and returns segments_.
  auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  if (it == cumulative_.end()) return static_cast<float>(segments_);
  int k = static_cast<int>(it - cumulative_.begin());  // first entry beyond the distance, k >= 1
  float a = cumulative_[k - 1];
  float b = cumulative_[k];
  float f = b > a ? (distance - a) / (b - a) : 0.0f;
  return (static_cast<float>(k - 1) + f) / kSamplesPerSegment;
}

namespace {
// The four control points of the segment a curve parameter falls in, and the
// parameter within it (the last segment of a closed path ends at point 0).
struct Segmento {
  const Vector3 *p0, *p1, *p2, *p3;
  float u;
};

Segmento SegmentoEn(const std::vector<Vector3>& points, int segments, float parameter) {
  // The path's end has parameter equal to segments; the clamp makes it the last segment with u = 1
  // instead of reading past the points.
  int seg = std::min(static_cast<int>(parameter), segments - 1);
  const size_t n = points.size();
  const size_t i = static_cast<size_t>(3 * seg);
  return {&points[i], &points[i + 1], &points[i + 2], &points[(i + 3) % n], parameter - static_cast<float>(seg)};
}
}  // namespace

Vector3 BezierPath::LocalPoint(float parameter) const {
  Segmento s = SegmentoEn(points_, segments_, parameter);
  float u = s.u, v = 1.0f - u;
  return *s.p0 * (v * v * v) + *s.p1 * (3 * v * v * u) + *s.p2 * (3 * v * u * u) + *s.p3 * (u * u * u);
}

Vector3 BezierPath::LocalDerivative(float parameter) const {
  Segmento s = SegmentoEn(points_, segments_, parameter);
  float u = s.u, v = 1.0f - u;
  return (*s.p1 - *s.p0) * (3 * v * v) + (*s.p2 - *s.p1) * (6 * v * u) + (*s.p3 - *s.p2) * (3 * u * u);
}

Vector3 BezierPath::GetPointAtDistance(float d, EndOfPath end) const {
  if (segments_ == 0) return gameObject ? transform()->position() : Vector3::zero();
  float len = length();
  float t = len > 0.0f ? d / len : 0.0f;
  return GetPointAtTime(t, end);
}

Vector3 BezierPath::GetPointAtTime(float t, EndOfPath end) const {
  if (segments_ == 0) return gameObject ? transform()->position() : Vector3::zero();
  Vector3 local = LocalPoint(ParameterAt(Wrap(t, end) * length()));
  return gameObject ? transform()->TransformPoint(local) : local;
}

Vector3 BezierPath::GetDirectionAtTime(float t, EndOfPath end) const {
  if (segments_ == 0) return Vector3::forward();
  // The raw derivative's length varies with control point spacing, so it is normalized to leave
  // direction alone.
  Vector3 local = LocalDerivative(ParameterAt(Wrap(t, end) * length())).normalized();
  return gameObject ? transform()->TransformDirection(local) : local;
}
