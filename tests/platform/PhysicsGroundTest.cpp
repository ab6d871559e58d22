#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/PhysicsGround.h"
#include "platform/Random.h"

namespace {

// Nearest crossing of the segment over every triangle, the way the grid
// tests each one, without any grid.
bool Brute(const TriangleGrid& g, const Vector3& from, const Vector3& delta, float& best) {
  bool found = false;
  for (const TriangleGrid::Tri& tr : g.tris) {
    const Vector3 p = Vector3::Cross(delta, tr.e2);
    const float det = Vector3::Dot(tr.e1, p);
    if (std::fabs(det) < 1e-12f) continue;
    const float inv = 1.0f / det;
    const Vector3 sv = from - tr.v0;
    const float u = Vector3::Dot(sv, p) * inv;
    if (u < 0.0f || u > 1.0f) continue;
    const Vector3 q = Vector3::Cross(sv, tr.e1);
    const float v = Vector3::Dot(delta, q) * inv;
    if (v < 0.0f || u + v > 1.0f) continue;
    const float t = Vector3::Dot(tr.e2, q) * inv;
    if (t < 0.0f || t >= best) continue;
    best = t;
    found = true;
  }
  return found;
}

}  // namespace

// Long thin triangles at every heading, far from the origin as a track's are,
// bucketed at several cell sizes: a short ray down anywhere finds through the
// grid exactly what a walk over every triangle finds.
TEST(PhysicsGroundTest, GridFindsWhatAWalkOverEveryTriangleFinds) {
  Random::InitState(11);
  std::vector<btVector3> verts;
  std::vector<int> idx;
  for (int i = 0; i < 60; ++i) {
    const float cx = 800.0f + Random::Range(0.0f, 60.0f), cz = -500.0f + Random::Range(0.0f, 60.0f);
    const float a = Random::Range(0.0f, 6.2832f), len = Random::Range(3.0f, 25.0f), wid = Random::Range(0.2f, 3.0f);
    const float y = Random::Range(-1.0f, 1.0f);
    const btVector3 along(std::cos(a) * len, Random::Range(-0.5f, 0.5f), std::sin(a) * len);
    const btVector3 across(-std::sin(a) * wid, 0.0f, std::cos(a) * wid);
    const btVector3 o(cx, y, cz);
    const int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), {o, o + along, o + across});
    idx.insert(idx.end(), {base, base + 1, base + 2});
  }
  // And one standing on edge, as a barrier's are.
  verts.insert(verts.end(), {btVector3(810, -2, -490), btVector3(840, -2, -460), btVector3(810, 3, -490)});
  idx.insert(idx.end(), {180, 181, 182});
  TriangleGrid g;
  g.Build(verts, idx);
  for (float cell : {0.5f, 2.0f, 7.0f}) {
    g.Bucket(cell);
    int hits = 0;
    for (int k = 0; k < 4000; ++k) {
      const Vector3 from{800.0f + Random::Range(-5.0f, 70.0f), 2.5f, -500.0f + Random::Range(-5.0f, 70.0f)};
      const Vector3 delta{Random::Range(-0.05f, 0.05f), -5.0f, Random::Range(-0.05f, 0.05f)};
      float viaGrid = 1.0f, direct = 1.0f;
      Vector3 n;
      const bool a = g.Segment(from, delta, viaGrid, n), b = Brute(g, from, delta, direct);
      ASSERT_EQ(a, b) << cell << " " << from.x << " " << from.z;
      if (a) {
        EXPECT_EQ(viaGrid, direct);
      }
      hits += a;
    }
    EXPECT_GT(hits, 300) << cell;  // the rays do find ground
  }
}
