/*
 * Checks curve evaluation against values worked out by hand, and key insertion against the index
 * that AddKey returns. One table of cases goes through Evaluate; the second test adds keys out of
 * time order and reads the curve back.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/AnimationCurve.h"

namespace {

TEST(AnimationCurveTest, EvaluatesHermitePiecesAndHoldsTheEnds) {
  struct Case {
    const char* what;
    AnimationCurve curve;
    float t;
    float expected;
  };
  // Halfway along a Hermite piece the result is the mean of the two values whenever both tangents
  // are equal, hence 0.5 at t = 1.5.
  AnimationCurve hill({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)});
  AnimationCurve sloped({Keyframe(0, 0, 0, 2), Keyframe(1, 0, 2, 0)});
  const float inf = std::numeric_limits<float>::infinity();
  // Infinite tangents facing each other mark a step: the value stays 1 right up to the key at t =
  // 1. Put through the cubic formula they would give no finite result.
  AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
  for (const Case& c : {
           Case{"linear quarter", AnimationCurve::Linear(0, 0, 1, 10), 0.25f, 2.5f},
           Case{"linear before first key", AnimationCurve::Linear(0, 0, 1, 10), -3.0f, 0.0f},
           Case{"linear after last key", AnimationCurve::Linear(0, 0, 1, 10), 7.0f, 10.0f},
           Case{"ease middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
           Case{"ease quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},  // 3s^2 - 2s^3
           Case{"hill on a key", hill, 1.0f, 1.0f},
           Case{"hill between keys", hill, 1.5f, 0.5f},
           // Slope 2 out of (0,0) and into (1,0): 2 (s^3 - 2s^2 + s) + 2 (s^3 - s^2) at s = 0.5.
           Case{"tangents", sloped, 0.5f, 0.0f},
           Case{"tangents quarter", sloped, 0.25f, 2 * (0.015625f - 0.125f + 0.25f) + 2 * (0.015625f - 0.0625f)},
           Case{"step holds the left key", step, 0.99f, 1.0f},
           Case{"empty curve", AnimationCurve(), 0.5f, 0.0f},
           // Non-finite times give an end key, never a read past the keys.
           Case{"NaN time", hill, std::numeric_limits<float>::quiet_NaN(), 0.0f},
           Case{"NaN time, one key", AnimationCurve({Keyframe(3, 4)}), std::numeric_limits<float>::quiet_NaN(), 4.0f},
           Case{"infinite time", AnimationCurve::Linear(0, 0, 1, 10), inf, 10.0f},
           Case{"minus infinite time", AnimationCurve::Linear(0, 0, 1, 10), -inf, 0.0f},
       }) {
    SCOPED_TRACE(c.what);
    // A NaN result fails here too, since it is never within the tolerance.
    EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f);
  }
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndATimeHoldsOneKey) {
  AnimationCurve c;
  // The returned index is the key's place after sorting, so 0 goes in front of 2 and 1 lands
  // between them.
  EXPECT_EQ(c.AddKey(Keyframe(2, 20)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(0, 0)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(1, 10)), 1);
  EXPECT_EQ(c.AddKey(Keyframe(1, 30)), 1);  // replaces the key at t = 1
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys()[1].value, 30.0f);
  EXPECT_EQ(c.Evaluate(1.0f), 30.0f);
}

}  // namespace
