#include <gtest/gtest.h>

#include <limits>

#include "EngineFixture.h"
#include "platform/BezierPath.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A closed 10 x 10 square with its controls at the thirds of each side: every
// segment is a straight side walked at constant speed, so fractions are easy to do by hand.
std::vector<Vector3> Square() {
  std::vector<Vector3> pts;
  const Vector3 corners[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  for (int i = 0; i < 4; ++i) {
    Vector3 a = corners[i], b = corners[(i + 1) % 4];
    pts.push_back(a);
    pts.push_back(a + (b - a) / 3.0f);
    pts.push_back(a + (b - a) * (2.0f / 3.0f));
  }
  return pts;
}

using BezierPathTest = EngineFixture;

TEST_F(BezierPathTest, PointAtAFractionOfTheLengthWithTheLoopingRule) {
  auto* path = GameObject::Create("Camino")->AddComponent<BezierPath>();
  path->SetPoints(Square(), true);
  EXPECT_EQ(path->segmentCount(), 4);
  EXPECT_NEAR(path->length(), 40.0f, 1e-3f);
  struct Case {
    float t;
    Vector3 expected;
  };
  const float justUnder = 250.0f - 1.0f / 250.0f;  // as the lap markers compute it: fraction 0.996
  for (Case c : {Case{0.0f, {0, 0, 0}}, Case{0.125f, {5, 0, 0}}, Case{0.375f, {10, 0, 5}}, Case{0.5f, {10, 0, 10}},
                 Case{0.9f, {0, 0, 4}}, Case{1.0f, {0, 0, 0}}, Case{1.375f, {10, 0, 5}}, Case{-0.625f, {10, 0, 5}},
                 Case{-0.25f, {0, 0, 10}}, Case{250.0f, {0, 0, 0}}, Case{justUnder, {0, 0, 0.16f}}}) {
    SCOPED_TRACE(c.t);
    ExpectNear(path->GetPointAtTime(c.t), c.expected, 2e-3f);
  }
  ExpectNear(path->GetPointAtDistance(55.0f), {10, 0, 5});
  ExpectNear(path->GetDirectionAtTime(0.375f), {0, 0, 1});
}

TEST_F(BezierPathTest, FractionsFollowArcLengthNotTheSegmentParameter) {
  // Controls on the anchors: the curve eases in and out along x, so the
  // parameter 0.25 lies at 4.69 m while a quarter of the length is 7.5 m.
  auto* path = GameObject::Create("Camino")->AddComponent<BezierPath>();
  path->SetPoints({{0, 0, 0}, {0, 0, 0}, {30, 0, 0}, {30, 0, 0}}, false);
  EXPECT_NEAR(path->length(), 30.0f, 1e-3f);
  ExpectNear(path->GetPointAtTime(0.25f), {7.5f, 0, 0}, 0.02f);
  ExpectNear(path->GetPointAtTime(0.5f), {15, 0, 0}, 0.02f);
  // Open path, stop rule: beyond the ends is the end.
  ExpectNear(path->GetPointAtTime(1.5f, BezierPath::EndOfPath::Stop), {30, 0, 0});
  ExpectNear(path->GetPointAtTime(-1.0f, BezierPath::EndOfPath::Stop), {0, 0, 0});
  ExpectNear(path->GetPointAtTime(1.25f), {7.5f, 0, 0}, 0.02f);
}

TEST_F(BezierPathTest, PointsAreInTheObjectsFrame) {
  GameObject* obj = GameObject::Create("Camino");
  obj->transform->SetPositionAndRotation({100, 2, 0}, Quaternion::Euler(0, 90, 0));
  auto* path = obj->AddComponent<BezierPath>();
  path->SetPoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}}, false);
  // Turned 90 degrees right, the local x axis points to world back.
  ExpectNear(path->GetPointAtTime(0.25f), {100, 2, -7.5f});
}

TEST_F(BezierPathTest, PointListsThatMakeNoWholeSegmentLeaveThePathEmpty) {
  GameObject* obj = GameObject::Create("Camino");
  obj->transform->SetPosition({1, 2, 3});
  auto* path = obj->AddComponent<BezierPath>();
  for (auto [count, closed] : {std::pair{2, false}, std::pair{5, false}, std::pair{4, true}, std::pair{0, true}}) {
    path->SetPoints(std::vector<Vector3>(count, Vector3{5, 0, 5}), closed);
    EXPECT_EQ(path->segmentCount(), 0);
    EXPECT_EQ(path->length(), 0.0f);
    ExpectNear(path->GetPointAtTime(0.5f), {1, 2, 3});
  }
}

}  // namespace
