/*
 * Checks rotations and the Transform hierarchy in a world where x is right, y is up and z is
 * forward. Poses are set through the local fields or the world setters and read back through the
 * world accessors, so a parent's scale, rotation and position must combine in the right order. The
 * last two tests reorder and re-parent children and check that list positions and sibling indices
 * agree.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

using TransformTest = EngineFixture;

TEST_F(TransformTest, EulerAnglesApplyZThenXThenY) {
  // Yaw 90 turns forward to the right; pitch 90 turns forward down.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // Z first, then X, then Y: right --Z90--> up --X90--> forward --Y90--> right.
  ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
  // The same angles in another order give another result.
  Quaternion zxy = Quaternion::AngleAxis(90, Vector3::up()) * Quaternion::AngleAxis(90, Vector3::right()) *
                   Quaternion::AngleAxis(90, Vector3::forward());
  // The rightmost factor of a product acts first, so this one turns by Z, X, then Y, just as Euler
  // does. Both take up to left, leave it there under X, and turn it to forward under Y.
  ExpectNear(zxy * Vector3::up(), Quaternion::Euler(90, 90, 90) * Vector3::up());
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  };
  // Angles come back within one turn: -10 reads as 350 and 450 as 90. The pitches stay well away
  // from 90 degrees, where yaw and roll can no longer be told apart.
  for (Case c : {Case{{10, 20, 30}, {10, 20, 30}}, Case{{-10, -20, -30}, {350, 340, 330}},
                 Case{{0, 450, 0}, {0, 90, 0}}, Case{{30, 200, 0}, {30, 200, 0}}, Case{{0, 0, 0}, {0, 0, 0}}}) {
    ExpectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 1e-2f);
  }
}

TEST_F(TransformTest, WorldAndLocalConversions) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform->localPosition = {10, 0, 0};
  parent->transform->localRotation = Quaternion::Euler(0, 90, 0);
  parent->transform->localScale = {2, 2, 2};
  GameObject* child = GameObject::Create("child", parent->transform);
  child->transform->localPosition = {0, 0, 1};
  // Local forward 1 m, scaled by 2, turned to +x, moved by 10: (12, 0, 0).
  ExpectNear(child->transform->position(), {12, 0, 0});
  // Scale first, then rotation, then position: (0, 1, 1) becomes (0, 2, 2), then (2, 2, 0), then
  // (12, 2, 0). The inverse undoes these steps in reverse.
  ExpectNear(parent->transform->TransformPoint({0, 1, 1}), {12, 2, 0});
  ExpectNear(parent->transform->InverseTransformPoint({12, 2, 0}), {0, 1, 1});
  ExpectNear(child->transform->forward(), Vector3::right());
  child->transform->SetPosition({10, 0, -4});
  // SetPosition takes a world point. It lies 4 behind the parent, which is the parent's own right
  // after the yaw of 90, and dividing by the scale of 2 leaves 2.
  ExpectNear(child->transform->localPosition, {2, 0, 0});
  // Re-parenting keeps the world pose.
  child->transform->SetParent(nullptr);
  ExpectNear(child->transform->position(), {10, 0, -4});
  ExpectNear(child->transform->forward(), Vector3::right());
  // The child's own scale was 1; it takes over the parent's 2 so that its world size stays the
  // same.
  ExpectNear(child->transform->localScale, {2, 2, 2});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  GameObject* o = GameObject::Create("o");
  o->transform->localPosition = {1, 0, 1};
  o->transform->LookAt({1, 0, 5});
  ExpectNear(o->transform->forward(), Vector3::forward());
  o->transform->LookAt({-3, 0, 1});
  ExpectNear(o->transform->forward(), Vector3::left());
  // A turn to the left reads as 270, not -90, as angles are given from 0 to 360.
  ExpectNear(o->transform->eulerAngles(), {0, 270, 0}, 1e-2f);
  o->transform->LookAt({1, 5, 1 + 5});
  ExpectNear(o->transform->forward(), Vector3(0, 1, 1).normalized());
  // The target is 5 up and 5 ahead, a climb of 45 degrees. Checking up as well shows that no roll
  // slips in.
  ExpectNear(o->transform->up(), Vector3(0, 1, -1).normalized());
}

TEST_F(TransformTest, ChildrenKeepTheirSiblingOrder) {
  GameObject* p = GameObject::Create("p");
  GameObject* a = GameObject::Create("a", p->transform);
  GameObject* b = GameObject::Create("b", p->transform);
  GameObject* c = GameObject::Create("c", p->transform);
  EXPECT_EQ(p->transform->GetChild(0), a->transform);
  EXPECT_EQ(c->transform->GetSiblingIndex(), 2);
  c->transform->SetAsFirstSibling();
  EXPECT_EQ(p->transform->GetChild(0), c->transform);
  // The order is now c, a, b.
  EXPECT_EQ(a->transform->GetSiblingIndex(), 1);
  // An index past the end is clamped to the last place, giving c, b, a.
  a->transform->SetSiblingIndex(99);
  EXPECT_EQ(p->transform->GetChild(2), a->transform);
  EXPECT_EQ(p->transform->GetChild(3), nullptr);
  EXPECT_EQ(p->transform->GetChild(-1), nullptr);
  EXPECT_EQ(p->transform->Find("b"), b->transform);
  // Names match by exact case, and a slash in the path, as below, steps down into a child's
  // children.
  EXPECT_EQ(p->transform->Find("B"), nullptr);
  GameObject::Create("d", b->transform);
  EXPECT_NE(p->transform->Find("b/d"), nullptr);
  // A cycle is refused.
  p->transform->SetParent(b->transform);
  // b is a child of p, so the call leaves p at the root.
  EXPECT_EQ(p->transform->parent(), nullptr);
}

// Indices asked again after every kind of reordering (each answer is checked
// against the list itself, so a remembered place never goes stale).
TEST_F(TransformTest, SiblingIndicesStayRightThroughReordersAndMoves) {
  GameObject* p = GameObject::Create("p");
  GameObject* q = GameObject::Create("q");
  std::vector<GameObject*> hijos;
  // All six share a name, so only the pointers in hijos tell them apart.
  for (int i = 0; i < 6; ++i) hijos.push_back(GameObject::Create("h", p->transform));
  // Asks for every index under both parents. Running it between moves also means each index was
  // read just before the next change, which would expose a remembered value that is not renewed.
  const auto comprobar = [&](const char* paso) {
    for (Transform* padre : {p->transform, q->transform})
      for (int i = 0; i < padre->childCount(); ++i) EXPECT_EQ(padre->GetChild(i)->GetSiblingIndex(), i) << paso << " " << i;
  };
  comprobar("inicio");
  hijos[4]->transform->SetAsFirstSibling();
  comprobar("al frente");
  hijos[1]->transform->SetParent(q->transform);
  comprobar("a otro padre");
  // The children of p stand as 4, 0, 2, 3, 5 before this and as 4, 2, 3, 0, 5 after it.
  hijos[0]->transform->SetSiblingIndex(3);
  comprobar("en medio");
  hijos[1]->transform->SetParent(p->transform);
  // Two changes with no check between them, so the indices must survive both. By then q is empty
  // and its loop checks nothing.
  hijos[5]->transform->SetAsLastSibling();
  comprobar("de vuelta");
}

}  // namespace
