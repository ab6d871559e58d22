#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"

// A path of cubic Bezier segments in its object's local frame. The points are
// anchor, control, control, anchor, control, control, ... ; an open path ends
// on an anchor, a closed one ends on the last segment's second control and
// runs back to the first anchor. Positions along the path are measured by arc
// length, from a table built when the points are set, so a fraction is a
// fraction of the path's length, not of its segment parameter.
class BezierPath : public Component {
 public:
  // What a fraction or distance beyond the ends means.
  enum class EndOfPath {
    Loop,  // wraps: only the fractional part counts (1.25 is 0.25, -0.25 is 0.75)
    Stop,  // clamps to the ends
  };

  // Replaces the points and rebuilds the length table. A list that does not
  // make whole segments (fewer than 4 points open or 3 closed, or a count off
  // the pattern) leaves the path empty.
  void SetPoints(std::vector<Vector3> localPoints, bool closed);
  const std::vector<Vector3>& points() const { return points_; }
  bool closed() const { return closed_; }
  int segmentCount() const { return segments_; }
  // Length in metres (in the local frame; the object is expected at scale 1).
  float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  // World point at a fraction of the length; the origin when the path is empty.
  Vector3 GetPointAtTime(float t, EndOfPath end = EndOfPath::Loop) const;
  // World point at a distance along the path from its start.
  Vector3 GetPointAtDistance(float d, EndOfPath end = EndOfPath::Loop) const;
  // World direction of travel (unit) at a fraction of the length.
  Vector3 GetDirectionAtTime(float t, EndOfPath end = EndOfPath::Loop) const;

  static constexpr int kSamplesPerSegment = 64;  // length-table entries per segment

 private:
  float Wrap(float t, EndOfPath end) const;
  // Segment parameter (segment index + u) at a distance from the start, 0..length.
  float ParameterAt(float distance) const;
  Vector3 LocalPoint(float parameter) const;
  Vector3 LocalDerivative(float parameter) const;

  std::vector<Vector3> points_;     // local control points as described above
  bool closed_ = false;             // the last segment returns to the first anchor
  int segments_ = 0;                // number of cubic segments
  std::vector<float> cumulative_;   // arc length at each table entry, metres; entry k is parameter k / kSamplesPerSegment
};
