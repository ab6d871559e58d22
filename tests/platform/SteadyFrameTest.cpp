/*
 * Guards the rule that a running scene makes no heap allocations per frame. It builds 200 parent
 * and child pairs, 400 Busy components in all, lets them start, and then counts allocations over
 * 120 frames.
 */
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

namespace {

// Touches what per-frame game code touches: the clock, transforms, tag
// searches and preference reads.
struct Busy : Component {
  float acc = 0;
  void FixedUpdate() override { transform()->localPosition += Vector3::forward() * Time::deltaTime(); }
  void Update() override {
    acc += Time::deltaTime() + static_cast<float>(Prefs::GetInt("OpcionesVueltas", 3));
    transform()->SetRotation(Quaternion::Euler(0, acc, 0));
    // The test creates an object with this tag, so the search succeeds and acc keeps growing.
    if (GameObject::FindWithTag("ManagerPista") == nullptr) acc = 0;
  }
};

using SteadyFrame = EngineFixture;

TEST_F(SteadyFrame, AFrameOfAStartedSceneAllocatesNothing) {
  GameObject* manager = GameObject::Create("Manager");
  manager->tag = "ManagerPista";
  for (int i = 0; i < 200; ++i) {
    GameObject* o = GameObject::Create("o" + std::to_string(i));
    o->AddComponent<Busy>();
    GameObject::Create("hijo", o->transform)->AddComponent<Busy>();
  }
  Frames(3);  // everything started
  // Created only after the warm-up frames, so building names, objects and components is not
  // counted.
  AllocationCounter allocations;
  Frames(120);
  EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
