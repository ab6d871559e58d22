/*
 * Checks falling bodies, drag, trigger events and raycasts in the physics world. Small builders
 * make a ground mesh, boxes and a car with a sensor; the tests then run frames and read back
 * transforms, velocities, hits or the counts of a TriggerCounter. Boxes without a Rigidbody are
 * static, and that decides which pairs report triggers. Several expected values depend on the
 * fixed step of 0.02 s, so changing the step means working them out again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace {

// A flat square of ground made of a grid of triangles, centred on the origin.
MeshCollider* MakeGround(const char* name, float halfSize, int cells, const char* material = "Asfalto") {
  GameObject* go = GameObject::Create(name);
  auto* mesh = go->AddComponent<MeshCollider>();
  std::vector<Vector3> v;
  std::vector<uint32_t> idx;
  // With halfSize 20 and 10 cells the spacing is 4, which gives 11 * 11 = 121 vertices and 200
  // triangles.
  float step = 2.0f * halfSize / static_cast<float>(cells);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) v.push_back({-halfSize + x * step, 0.0f, -halfSize + z * step});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // a and b lie on one row, c and d on the next row in z. With 10 cells the first square has a
      // = 0, b = 1, c = 11 and d = 12. Both triangles must keep the same winding, here with the
      // cross product of their edges pointing up.
      uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  mesh->SetMesh(std::move(v), std::move(idx));
  mesh->SetMaterial(PhysicMaterial(material));
  return mesh;
}

GameObject* MakeBox(const char* name, const Vector3& pos, const Vector3& size, bool trigger, bool body) {
  GameObject* go = GameObject::Create(name);
  go->transform->localPosition = pos;
  auto* box = go->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  // The mass is set on the new Rigidbody; without a body the box stays static.
  if (body) go->AddComponent<Rigidbody>()->mass = 10.0f;
  return go;
}

// Counts the trigger events a component hears, by the other collider's object name.
struct TriggerCounter : Component {
  // The counters are separate because the tests need to tell a missing exit from a missing enter.
  int enters = 0, stays = 0, exits = 0;
  std::string lastOther;
  void OnTriggerEnter(Collider& c) override {
    ++enters;
    lastOther = c.gameObject->name;
  }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++exits; }
};

class PhysicsTest : public EngineFixture {};

TEST_F(PhysicsTest, BoxFallsAndComesToRestOnAMesh) {
  MeshCollider* ground = MakeGround("Suelo", 20.0f, 10);
  GameObject* box = MakeBox("Caja", {0.3f, 3.0f, -0.7f}, {1, 1, 1}, false, true);
  auto* rb = box->GetComponent<Rigidbody>();
  Frames(240);  // four seconds
  // The box has side 1, so its centre rests half a unit above the ground at y = 0.
  EXPECT_NEAR(box->transform->position().y, 0.5f, 0.02f);
  EXPECT_LT(rb->velocity().magnitude(), 0.01f);
  EXPECT_LT(rb->angularVelocity().magnitude(), 0.01f);
  // Flat on its face, near where it fell (it crosses inner triangle edges).
  EXPECT_LT(Vector3::Angle(box->transform->up(), Vector3::up()), 1.0f);
  EXPECT_LT(Vector3::Distance(box->transform->position(), {0.3f, 0.5f, -0.7f}), 0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0.3f, 10.0f, -0.7f}, Vector3::down(), hit, 20.0f));
  EXPECT_EQ(hit.collider, box->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, rb);
  ASSERT_TRUE(Physics::Raycast({5.0f, 10.0f, 5.0f}, Vector3::down(), hit, 20.0f));
  EXPECT_EQ(hit.collider, ground);
  // The name reported by the collider carries a suffix, so it does not equal the "Asfalto" that
  // was passed in.
  EXPECT_EQ(hit.collider->material().name, "Asfalto (Instance)");
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
}

TEST_F(PhysicsTest, DragScalesVelocityEveryStep) {
  // Without gravity, drag is the only thing that changes the velocity.
  Physics::SetGravity(Vector3::zero());
  GameObject* go = MakeBox("Caja", {0, 0, 0}, {1, 1, 1}, false, true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->drag = 2.0f;
  rb->SetVelocity({10, 0, 0});
  Frames(6);  // five steps of 0.02 s
  // Each step multiplies the velocity by 1 - 2 * 0.02 = 0.96, so five steps leave 10 * 0.96^5,
  // about 8.15.
  EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f - 2.0f * 0.02f, 5.0f), 1e-3f);
}

// A car-like body: no gravity, a thin sensor box on a child, moving along +z.
struct Sensor {
  GameObject* car;
  GameObject* sensor;
  Rigidbody* rb;
};
Sensor MakeSensorCar(float speed) {
  GameObject* car = GameObject::Create("Auto");
  car->transform->localPosition = {0, 1, -10};
  auto* rb = car->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->mass = 1200.0f;
  // The collider sits on the child and the body on the parent, so a test can check that a trigger
  // event reaches both objects.
  GameObject* sensor = GameObject::Create("Sensor", car->transform);
  auto* box = sensor->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {1.0f, 0.5f, 0.3f};
  rb->SetVelocity({0, 0, speed});
  return {car, sensor, rb};
}

// The step counts must carry the car from z = -10 to beyond 5: 5 m/s for 200 steps is 20 m and
// ends at z = 10.
struct GateCase {
  float speed;   // m/s
  int steps;     // physics steps run
};

class TriggerGates : public EngineFixture, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TriggerGates, ThinGateReportsOneEnterAndOneExitToBothSides) {
  const GateCase gc = GetParam();
  GameObject* gate = MakeBox("VOR_Start", {0, 1, 0}, {20.0f, 4.0f, 1.5f}, true, false);
  auto* gateCounter = gate->AddComponent<TriggerCounter>();
  Sensor car = MakeSensorCar(gc.speed);
  auto* sensorCounter = car.sensor->AddComponent<TriggerCounter>();
  auto* carCounter = car.car->AddComponent<TriggerCounter>();
  Engine::Get().fixedDeltaTime = 0.02f;
  // The frame time equals the fixed step, so each frame runs one step and gc.steps counts physics
  // steps.
  for (int i = 0; i < gc.steps; ++i) Engine::Get().Frame(0.02f);
  ASSERT_GT(car.car->transform->position().z, 5.0f) << "the car must have passed the gate";
  for (TriggerCounter* c : {gateCounter, sensorCounter, carCounter}) {
    // At 300 m/s the car moves 6 m per step, from z = -4 to z = 2, and at neither end does the
    // sensor touch the gate. Testing overlap only at the end of each step would miss it.
    EXPECT_EQ(c->enters, 1);
    EXPECT_EQ(c->exits, 1);
  }
  EXPECT_EQ(sensorCounter->lastOther, "VOR_Start");
  EXPECT_EQ(gateCounter->lastOther, "Sensor");
  // Overlap lasts (1.5 + 0.3) m; the steps after the entering one are stays.
  int overlapSteps = static_cast<int>(std::ceil(1.8f / (gc.speed * 0.02f)));
  // At 5 m/s the overlap takes about 1.8 / 0.1 = 18 steps, hence 17 stays; at 100 and 300 m/s it
  // takes one step and no stay. The tolerance of 1 allows for where the steps happen to fall.
  EXPECT_NEAR(sensorCounter->stays, std::max(0, overlapSteps - 1), 1);
  EXPECT_EQ(gateCounter->stays, sensorCounter->stays);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TriggerGates,
                         ::testing::Values(GateCase{5.0f, 200}, GateCase{100.0f, 20}, GateCase{300.0f, 10}));

TEST_F(PhysicsTest, SolidBodyBoxEntersAStaticTriggerAndStaticPairsNeverReport) {
  GameObject* zone = MakeBox("ParadaBox", {0, 0, 0}, {4, 4, 4}, true, false);
  auto* zoneCounter = zone->AddComponent<TriggerCounter>();
  GameObject* wall = MakeBox("Muro", {0, 0, 0}, {1, 1, 1}, false, false);  // static: no pair
  auto* wallCounter = wall->AddComponent<TriggerCounter>();
  GameObject* crate = MakeBox("Caja", {0.5f, 0, 0}, {1, 1, 1}, false, true);
  crate->GetComponent<Rigidbody>()->useGravity = false;
  auto* crateCounter = crate->AddComponent<TriggerCounter>();
  Frames(3);
  // The wall also lies inside the zone, so a count of 1 shows that only the crate was reported.
  EXPECT_EQ(zoneCounter->enters, 1);
  EXPECT_EQ(crateCounter->enters, 1);
  EXPECT_EQ(wallCounter->enters, 0);
  // Switching the zone off ends the pair without an exit; on again, a new enter.
  zone->SetActive(false);
  Frames(3);
  EXPECT_EQ(crateCounter->exits, 0);
  zone->SetActive(true);
  Frames(3);
  EXPECT_EQ(crateCounter->enters, 2);
  // Destroying the crate drops the pair quietly.
  GameObject::Destroy(crate);
  Frames(3);
  EXPECT_EQ(zoneCounter->exits, 0);
  // Checks the world's own list too, since the counters would not reveal a pair that was kept
  // without events.
  EXPECT_EQ(PhysicsWorld::Get().activeTriggerPairs(), 0);
}

TEST_F(PhysicsTest, RaycastHonoursLayerMaskAndTriggerSetting) {
  GameObject* near = MakeBox("Cerca", {0, 0, 5}, {2, 2, 1}, false, false);
  near->layer = 8;
  GameObject* gate = MakeBox("Puerta", {0, 0, 3}, {2, 2, 0.5f}, true, false);
  gate->layer = 9;
  GameObject* far = MakeBox("Lejos", {0, 0, 10}, {2, 2, 1}, false, true);
  far->layer = 10;
  far->GetComponent<Rigidbody>()->useGravity = false;
  RaycastHit hit;
  struct Case {
    int mask;
    Physics::Triggers triggers;
    const char* expected;  // null: no hit
  };
  // Along the ray the faces lie at 2.75 (gate), 4.5 (near box) and 9.5 (far box), and the nearest
  // one allowed wins. UseGlobal stops at the gate, so the global setting includes triggers here.
  // Ignore drops the gate even when the mask holds its layer.
  const Case cases[] = {
      {Physics::AllLayers, Physics::Triggers::UseGlobal, "Puerta"},
      {Physics::AllLayers, Physics::Triggers::Ignore, "Cerca"},
      {1 << 8, Physics::Triggers::Collide, "Cerca"},
      {1 << 10, Physics::Triggers::Collide, "Lejos"},
      {1 << 9 | 1 << 10, Physics::Triggers::Ignore, "Lejos"},
      {1 << 3, Physics::Triggers::Collide, nullptr},
  };
  for (const Case& c : cases) {
    bool got = Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(got) << c.mask;
      continue;
    }
    ASSERT_TRUE(got) << c.expected;
    EXPECT_EQ(hit.collider->gameObject->name, c.expected);
  }
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, 1 << 10));
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, far->GetComponent<Rigidbody>());
  // The normal points back towards the start of the ray.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f));
  EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // Too short to reach anything.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 2.0f));
  // Ignored layer pairs make no contact and no trigger events either.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 10));
  Physics::IgnoreLayerCollision(8, 10);
  // Read with the layers swapped, because the setting belongs to the pair and not to its order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8));
}

}  // namespace
