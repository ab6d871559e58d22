#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "platform/Random.h"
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

TEST_F(PhysicsTest, MaterialsCombineIntoTheContactFriction) {
  struct Case {
    float groundFriction;
    PhysicMaterial::Combine combine;
    float minSlide, maxSlide;  // metres a box launched at 5 m/s slides
  };
  const Case cases[] = {
      {0.0f, PhysicMaterial::Combine::Minimum, 9.0f, 1e9f},  // ice: it keeps going
      {1.0f, PhysicMaterial::Combine::Maximum, 0.5f, 2.0f},  // μ 1: about v²/2g
      {1.0f, PhysicMaterial::Combine::Average, 1.0f, 3.5f},  // μ 0.8 with the box's 0.6
  };
  for (const Case& c : cases) {
    Engine::Get().Reset();
    MeshCollider* ground = MakeGround("Suelo", 30.0f, 6);
    PhysicMaterial m("Hielo", c.groundFriction, c.groundFriction);
    m.frictionCombine = c.combine;
    ground->SetMaterial(m);
    GameObject* box = MakeBox("Caja", {-10, 0.5f, 0}, {1, 1, 1}, false, true);
    Frames(10);
    box->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Frames(180);
    float slid = box->transform->position().x + 10.0f;
    EXPECT_GT(slid, c.minSlide) << c.groundFriction;
    EXPECT_LT(slid, c.maxSlide) << c.groundFriction;
  }
  EXPECT_FLOAT_EQ(PhysicMaterial::CombineValues(0.2f, PhysicMaterial::Combine::Average, 0.6f,
                                                PhysicMaterial::Combine::Multiply), 0.12f);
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

// A car body with a solid box and a sensor, a gate ahead, and a way of taking
// something in again that runs before every frame.
struct RetakeScene {
  GameObject* car;
  Rigidbody* rb;
  BoxCollider* body;
  BoxCollider* sensor;
  BoxCollider* gate;
  TriggerCounter* counter;  // on the sensor
};
RetakeScene MakeRetakeScene(const Vector3& gateSize) {
  RetakeScene s;
  s.car = GameObject::Create("Auto");
  s.car->transform->localPosition = {0, 1, -10};
  s.rb = s.car->AddComponent<Rigidbody>();
  s.rb->useGravity = false;
  s.rb->mass = 1200.0f;
  s.rb->angularDrag = 0.0f;
  GameObject* shell = GameObject::Create("ColliderAuto", s.car->transform);
  s.body = shell->AddComponent<BoxCollider>();
  s.body->size = {1.8f, 0.5f, 0.5f};
  s.body->center = {0, 0, -2};  // behind the sensor
  GameObject* sensor = GameObject::Create("Sensor", s.car->transform);
  s.sensor = sensor->AddComponent<BoxCollider>();
  s.sensor->isTrigger = true;
  s.sensor->size = {1.0f, 0.5f, 0.3f};
  s.counter = sensor->AddComponent<TriggerCounter>();
  s.gate = MakeBox("Puerta", {0, 1, 0}, gateSize, true, false)->GetComponent<BoxCollider>();
  return s;
}

struct RetakeCase {
  const char* name;
  void (*retake)(RetakeScene&, int frame);
};

class TriggerRetake : public EngineFixture, public ::testing::WithParamInterface<RetakeCase> {};

// Whatever takes a collider or its body in again every frame, a sensor
// resting in a zone hears one enter and then stays (no fresh enter without an
// exit, which would count a lap twice), and a fast sensor still gets swept
// through a thin gate (one enter, one exit).
TEST_P(TriggerRetake, PairsAndSweepsSurviveEveryKindOfRetake) {
  const RetakeCase& c = GetParam();
  {
    RetakeScene s = MakeRetakeScene({20, 4, 30});
    s.car->transform->localPosition = {0, 1, 0};
    s.rb->SetVelocity({0, 0, 0.5f});
    for (int i = 0; i < 30; ++i) {
      c.retake(s, i);
      Engine::Get().Frame(0.02f);
    }
    EXPECT_EQ(s.counter->enters, 1);
    EXPECT_EQ(s.counter->exits, 0);
    EXPECT_GE(s.counter->stays, 28);
    s.rb->isKinematic = false;
    s.rb->SetVelocity({0, 0, 100});
    for (int i = 0; i < 30; ++i) Engine::Get().Frame(0.02f);
    EXPECT_EQ(s.counter->exits, 1);
  }
  Engine::Get().Reset();
  {
    // 150 m/s: three metres a step through a gate 0.2 m thick.
    RetakeScene s = MakeRetakeScene({20, 4, 0.2f});
    s.rb->SetVelocity({0, 0, 150});
    for (int i = 0; i < 12; ++i) {
      c.retake(s, i);
      Engine::Get().Frame(0.02f);
    }
    ASSERT_GT(s.car->transform->position().z, 10.0f);
    EXPECT_EQ(s.counter->enters, 1);
    EXPECT_EQ(s.counter->exits, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Retomas, TriggerRetake,
    ::testing::Values(
        RetakeCase{"TamanoDelSensor", [](RetakeScene& s, int i) { s.sensor->size.x = i % 2 ? 1.0f : 1.01f; }},
        RetakeCase{"PoseDelSensor",
                   [](RetakeScene& s, int i) { s.sensor->transform()->localPosition.x = i % 2 ? 0.0f : 0.01f; }},
        RetakeCase{"TamanoDelCuerpo", [](RetakeScene& s, int i) { s.body->size.y = i % 2 ? 0.5f : 0.51f; }},
        RetakeCase{"SyncTransforms", [](RetakeScene&, int) { Physics::SyncTransforms(); }},
        RetakeCase{"PuertaMovida",
                   [](RetakeScene& s, int i) {
                     s.gate->transform()->localPosition.x = i % 2 ? 0.0f : 0.01f;
                     Physics::SyncTransforms();
                   }},
        RetakeCase{"Masa", [](RetakeScene& s, int i) { s.rb->mass = i % 2 ? 1200.0f : 1201.0f; }},
        RetakeCase{"CentroDeMasa", [](RetakeScene& s, int i) { s.rb->SetCenterOfMass({0, i % 2 ? 0.0f : 0.01f, 0}); }},
        RetakeCase{"CinematicoIdaYVuelta",
                   [](RetakeScene& s, int i) {
                     // Kinematic every other frame, carried along by MovePosition.
                     s.rb->isKinematic = i % 2 == 1;
                     if (s.rb->isKinematic) s.rb->MovePosition(s.car->transform->position() + s.rb->velocity() * 0.02f);
                   }},
        RetakeCase{"CinematicoIdaYVueltaDesfasado",
                   [](RetakeScene& s, int i) {
                     s.rb->isKinematic = i % 2 == 0;
                     if (s.rb->isKinematic) s.rb->MovePosition(s.car->transform->position() + s.rb->velocity() * 0.02f);
                   }}),
    [](const ::testing::TestParamInfo<RetakeCase>& i) { return std::string(i.param.name); });

// An event handler that switches an object off: no later event of the same
// dispatch reaches that object.
TEST_F(PhysicsTest, NoTriggerEventReachesAnObjectSwitchedOffInTheSameDispatch) {
  struct Switcher : Component {
    GameObject* target = nullptr;
    void OnTriggerEnter(Collider&) override {
      if (target) target->SetActive(false);
    }
  };
  // Two zones the sensor starts inside: the first one's handler switches off the second.
  GameObject* first = MakeBox("Primera", {0, 1, 0}, {10, 10, 10}, true, false);
  GameObject* second = MakeBox("Segunda", {0, 1, 0}, {10, 10, 10}, true, false);
  auto* secondCounter = second->AddComponent<TriggerCounter>();
  first->AddComponent<Switcher>()->target = second;
  Sensor car = MakeSensorCar(0.0f);
  car.car->transform->localPosition = {0, 1, 0};
  auto* sensorCounter = car.sensor->AddComponent<TriggerCounter>();
  Frames(3);
  EXPECT_EQ(secondCounter->enters, 0);
  EXPECT_EQ(sensorCounter->enters, 1);  // only the first zone's
  EXPECT_EQ(sensorCounter->lastOther, "Primera");
}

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

// A body's boxes are tested by the world directly, static ones through the
// collision library: for plain face hits both give one answer for one pose,
// and from any side the body's box gives the ray's first point inside it
// (the library's convex cast can be centimetres off, or hit beside a box).
TEST_F(PhysicsTest, RaysMeetATurnedBodyBoxAsTheyMeetTheSameStaticBox) {
  const Vector3 pos{1.0f, 0.5f, 6.0f}, size{1.8f, 0.9f, 4.4f};
  const Quaternion rot = Quaternion::Euler(10.0f, 35.0f, -5.0f);
  GameObject* moving = MakeBox("Cuerpo", pos, size, false, true);
  moving->transform->localRotation = rot;
  moving->GetComponent<Rigidbody>()->isKinematic = true;
  moving->layer = 10;
  GameObject* fixed = MakeBox("Fijo", pos, size, false, false);
  fixed->transform->localRotation = rot;
  fixed->layer = 11;
  struct Ray {
    Vector3 origin, dir;
    float reach;
  };
  const Ray rays[] = {
      {{0, 0.5f, 0}, {0, 0, 1}, 100},         // into the turned front face
      {{1, 5, 6}, {0, -1, 0}, 20},            // down onto the top
      {{-5, 0.5f, 6.5f}, {1, 0, 0.1f}, 50},   // across the side
      {{1, 0.5f, 6}, {0, 0, 1}, 100},         // from inside: no hit
      {{0, 0.5f, 0}, {0, 0, -1}, 100},        // pointing away
      {{0, 0.5f, 0}, {0, 0, 1}, 3},           // too short
      {{4, 0.5f, 0}, {0, 0, 1}, 100},         // passes beside
      {{1, 3, 0}, {0, -0.05f, 1}, 100},       // grazing over the top edge region
  };
  for (const Ray& r : rays) {
    RaycastHit a, b;
    const bool hitA = Physics::Raycast(r.origin, r.dir, a, r.reach, 1 << 10);
    const bool hitB = Physics::Raycast(r.origin, r.dir, b, r.reach, 1 << 11);
    ASSERT_EQ(hitA, hitB) << r.origin.x << " " << r.origin.y << " " << r.origin.z;
    if (!hitA) continue;
    EXPECT_EQ(a.rigidbody, moving->GetComponent<Rigidbody>());
    EXPECT_NEAR(a.distance, b.distance, 2e-3f);
    EXPECT_LT(Vector3::Distance(a.normal, b.normal), 2e-3f);
    EXPECT_LT(Vector3::Distance(a.point, b.point), 2e-3f);
  }
  // Rays from all around at points in and near the box: the body's box gives
  // the first point of the ray inside it (walked in 1 mm steps), or no hit
  // when there is none.
  Random::InitState(5);
  const Quaternion toBox = Quaternion::Inverse(rot);
  const auto inside = [&](const Vector3& w) {
    const Vector3 l = toBox * (w - pos);
    return std::fabs(l.x) <= size.x / 2 && std::fabs(l.y) <= size.y / 2 && std::fabs(l.z) <= size.z / 2;
  };
  int hits = 0;
  for (int k = 0; k < 150; ++k) {
    const Vector3 o{Random::Range(-12.0f, 12.0f), Random::Range(-3.0f, 4.0f), Random::Range(-8.0f, 20.0f)};
    if (inside(o)) continue;
    const Vector3 aim = pos + Vector3(Random::Range(-1.5f, 1.5f), Random::Range(-0.8f, 0.8f), Random::Range(-3.0f, 3.0f));
    const Vector3 d = (aim - o).normalized();
    float truth = -1.0f;
    for (float t = 0.0f; t < 40.0f; t += 0.001f)
      if (inside(o + d * t)) {
        truth = t;
        break;
      }
    RaycastHit hit;
    const bool got = Physics::Raycast(o, d, hit, 40.0f, 1 << 10);
    ASSERT_EQ(got, truth >= 0.0f) << o.x << " " << o.y << " " << o.z;
    if (got) {
      EXPECT_NEAR(hit.distance, truth, 2e-3f);
    }
    hits += got;
  }
  EXPECT_GT(hits, 40);
  // Both layers: the nearer of the two coincident boxes is either; a static box in front wins.
  MakeBox("Delante", {1.0f, 0.5f, 2.0f}, {4, 4, 0.5f}, false, false)->layer = 11;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 0.5f, 0}, Vector3::forward(), hit, 100, 1 << 10 | 1 << 11));
  EXPECT_EQ(hit.collider->gameObject->name, "Delante");
  EXPECT_NEAR(hit.distance, 1.75f, 1e-3f);
}

// A field of body boxes, added out of order along x and turned every way, on
// two layers: every ray meets the nearest box of its mask, boxes it starts in
// let it through, a layer changed between steps counts at once, and of two
// boxes in one place the first added is the one reported.
TEST_F(PhysicsTest, RaysAmongManyBodyBoxesMeetTheNearestOfTheirMask) {
  struct Placed {
    GameObject* go;
    Vector3 pos, half;
    Quaternion rot;
  };
  std::vector<Placed> boxes;
  Random::InitState(11);
  for (int i = 0; i < 24; ++i) {
    const Vector3 pos{30.0f - 2.5f * i + Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-6.0f, 6.0f)};
    const Vector3 size{Random::Range(0.5f, 2.0f), Random::Range(0.5f, 1.5f), Random::Range(1.0f, 4.5f)};
    GameObject* go = MakeBox("Caja", pos, size, false, true);
    const Quaternion rot = Quaternion::Euler(Random::Range(-20.0f, 20.0f), Random::Range(0.0f, 360.0f), Random::Range(-20.0f, 20.0f));
    go->transform->localRotation = rot;
    go->GetComponent<Rigidbody>()->isKinematic = true;
    go->layer = i % 3 == 0 ? 12 : 10;
    boxes.push_back({go, pos, size * 0.5f, rot});
  }
  // The first box along the ray on the mask's layers (double-precision slabs), or null.
  const auto nearest = [&](const Vector3& o, const Vector3& d, float reach, int mask, double& dist) -> GameObject* {
    GameObject* best = nullptr;
    dist = reach;
    for (const Placed& b : boxes) {
      if (!((mask >> b.go->layer) & 1)) continue;
      const Quaternion inv = Quaternion::Inverse(b.rot);
      const Vector3 lo = inv * (o - b.pos), ld = inv * d;
      const double p[3] = {lo.x, lo.y, lo.z}, v[3] = {ld.x, ld.y, ld.z}, h[3] = {b.half.x, b.half.y, b.half.z};
      double tmin = 0, tmax = reach;
      bool entered = false, miss = false;
      for (int k = 0; k < 3 && !miss; ++k) {
        if (std::fabs(v[k]) < 1e-12) {
          miss = std::fabs(p[k]) > h[k];
          continue;
        }
        const double t1 = std::min((-h[k] - p[k]) / v[k], (h[k] - p[k]) / v[k]);
        const double t2 = std::max((-h[k] - p[k]) / v[k], (h[k] - p[k]) / v[k]);
        if (t1 > tmin) {
          tmin = t1;
          entered = true;
        }
        tmax = std::min(tmax, t2);
        miss = tmin > tmax;
      }
      if (!miss && entered && tmin < dist) {
        dist = tmin;
        best = b.go;
      }
    }
    return best;
  };
  Engine::Get().Frame(0.02f);
  const int masks[] = {1 << 10, 1 << 12, 1 << 10 | 1 << 12};
  int hits = 0, fromInside = 0;
  for (int k = 0; k < 400; ++k) {
    Vector3 o{Random::Range(-40.0f, 40.0f), Random::Range(-2.0f, 2.0f), Random::Range(-9.0f, 9.0f)};
    if (k % 4 == 0) {
      o = boxes[k % boxes.size()].pos;  // from a box's centre: that box is looked through
      ++fromInside;
    }
    // Mostly aimed at a box, some anywhere.
    const Vector3 aim = k % 5 == 4 ? o + Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.15f, 0.15f), Random::Range(-1.0f, 1.0f))
                                   : boxes[Random::Range(0, static_cast<int>(boxes.size()))].pos +
                                         Vector3(Random::Range(-1.0f, 1.0f), Random::Range(-0.5f, 0.5f), Random::Range(-1.0f, 1.0f));
    const Vector3 d = (aim - o).normalized();
    const float reach = Random::Range(2.0f, 60.0f);
    const int mask = masks[k % 3];
    double truth;
    GameObject* want = nearest(o, d, reach, mask, truth);
    RaycastHit hit;
    const bool got = Physics::Raycast(o, d, hit, reach, mask);
    if (!want) {
      // (A ray that just grazes a box may go either way.)
      if (got) EXPECT_NEAR(hit.distance, reach, 1e-3f) << k;
      continue;
    }
    ASSERT_TRUE(got) << k;
    EXPECT_NEAR(hit.distance, truth, 1e-3) << k;
    if (std::fabs(hit.distance - truth) < 1e-3) {
      double second;
      // The box reported is the wanted one unless another comes within a millimetre.
      if (hit.collider->gameObject != want) {
        GameObject* keep = want;
        boxes.erase(std::find_if(boxes.begin(), boxes.end(), [&](const Placed& b) { return b.go == keep; }));
        const GameObject* other = nearest(o, d, reach, mask, second);
        EXPECT_TRUE(other && std::fabs(second - truth) < 1e-3) << k;
        boxes.push_back({keep, keep->transform->localPosition, keep->GetComponent<BoxCollider>()->size * 0.5f,
                         keep->transform->localRotation});
      }
    }
    hits += got;
  }
  EXPECT_GT(hits, 150);
  EXPECT_GT(fromInside, 50);
  // A layer changed without a step is seen by the next ray.
  GameObject* first = boxes[5].go;
  const Vector3 above = boxes[5].pos + Vector3(0, 5, 0);
  first->layer = 13;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(above, Vector3::down(), hit, 10.0f, 1 << 13));
  EXPECT_EQ(hit.collider->gameObject, first);
  EXPECT_FALSE(Physics::Raycast(above, Vector3::down(), hit, 5.0f - boxes[5].half.y - 0.5f, 1 << 13));
  // Two boxes met at one distance: the first added wins, wherever it lies
  // (in one place, or side by side with the ray down their shared edge).
  GameObject* a = MakeBox("Primera", {0, 30, 0}, {2, 2, 2}, false, true);
  GameObject* b = MakeBox("Segunda", {0, 30, 0}, {2, 2, 2}, false, true);
  GameObject* c = MakeBox("Derecha", {3, 40, 0}, {2, 2, 2}, false, true);
  GameObject* e = MakeBox("Izquierda", {1, 40, 0}, {2, 2, 2}, false, true);
  for (GameObject* g : {a, b, c, e}) {
    g->GetComponent<Rigidbody>()->isKinematic = true;
    g->layer = 14;
  }
  Engine::Get().Frame(0.02f);
  for (const Vector3& from : {Vector3(-10, 30, 0), Vector3(10, 30, 0), Vector3(0, 30, 10)}) {
    ASSERT_TRUE(Physics::Raycast(from, Vector3(0, 30, 0) - from, hit, 20.0f, 1 << 14));
    EXPECT_EQ(hit.collider->gameObject, a) << from.x << " " << from.z;
  }
  ASSERT_TRUE(Physics::Raycast({2, 45, 0}, Vector3::down(), hit, 10.0f, 1 << 14));
  EXPECT_EQ(hit.collider->gameObject, c);
  EXPECT_FLOAT_EQ(hit.distance, 4.0f);
  // A small box just before a long one lying across the ray: the ray comes
  // within reach of the long one far sooner, but meets the small one first.
  GameObject* largo = MakeBox("Largo", {20, 60, 0}, {0.5f, 0.5f, 8}, false, true);
  GameObject* chico = MakeBox("Chico", {19.6f, 60, 0}, {0.2f, 0.2f, 0.2f}, false, true);
  for (GameObject* g : {largo, chico}) {
    g->GetComponent<Rigidbody>()->isKinematic = true;
    g->layer = 15;
  }
  Engine::Get().Frame(0.02f);
  ASSERT_TRUE(Physics::Raycast({0, 60, 0}, Vector3::right(), hit, 40.0f, 1 << 15));
  EXPECT_EQ(hit.collider->gameObject, chico);
  EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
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

// The query version stays put while nothing a ray can meet changes, and moves
// on with a step, a new collider and a collider switched off.
TEST_F(PhysicsTest, QueryVersionMovesOnlyWhenARayMayAnswerDifferently) {
  GameObject* box = MakeBox("Caja", {0, 0, 5}, {2, 2, 1}, false, true);
  box->GetComponent<Rigidbody>()->useGravity = false;
  uint64_t v = Physics::QueryVersion();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f));
  EXPECT_EQ(Physics::QueryVersion(), v) << "a ray changes nothing";
  Engine::Get().Frame(0.02f);
  EXPECT_NE(Physics::QueryVersion(), v) << "a step moves the bodies";
  v = Physics::QueryVersion();
  Engine::Get().Frame(0.001f);  // a frame without a step
  EXPECT_EQ(Physics::QueryVersion(), v);
  MakeBox("Otra", {0, 0, 3}, {2, 2, 1}, false, false);
  EXPECT_NE(Physics::QueryVersion(), v) << "a new collider";
  v = Physics::QueryVersion();
  box->GetComponent<BoxCollider>()->enabled = false;
  Engine::Get().Frame(0.02f);
  EXPECT_NE(Physics::QueryVersion(), v);
}

// Every switch of a collider or its object is taken in at the next step,
// whatever else changed between: a resize, a new collider, a switch undone.
TEST_F(PhysicsTest, SwitchedCollidersAreTakenInAtTheNextStepWhateverElseChanged) {
  GameObject* caja = MakeBox("Caja", {0, 0, 5}, {2, 2, 1}, false, false);
  auto* box = caja->GetComponent<BoxCollider>();
  const auto visto = [] { return Physics::Raycast({0, 0, 0}, Vector3::forward(), 100.0f); };
  Engine::Get().Frame(0.02f);
  ASSERT_TRUE(visto());
  struct Paso {
    const char* que;
    std::function<void()> hacer;
    bool esperado;
  };
  const Paso pasos[] = {
      {"apagado", [&] { box->enabled = false; }, false},
      {"encendido", [&] { box->enabled = true; }, true},
      {"apagado y encendido antes del paso", [&] { box->enabled = false; box->enabled = true; }, true},
      {"objeto inactivo", [&] { caja->SetActive(false); }, false},
      {"objeto activo y caja más grande", [&] { caja->SetActive(true); box->size = {3, 3, 1}; }, true},
      {"otro colisionador y la caja apagada", [&] { MakeBox("Otra", {0, 50, 5}, {1, 1, 1}, false, false); box->enabled = false; }, false},
      {"encendida otra vez", [&] { box->enabled = true; }, true},
      // Its state remade while it was off, then switched back on before the step.
      {"rehecha apagada y encendida", [&] { box->enabled = false; Physics::SyncTransforms(); box->enabled = true; }, true},
  };
  for (const Paso& p : pasos) {
    p.hacer();
    Engine::Get().Frame(0.02f);
    EXPECT_EQ(visto(), p.esperado) << p.que;
  }
}

// Trigger volumes live on the layer rays ignore: a default ray passes a wide
// gate there to the ground behind it, a ray that names the layer meets it.
TEST_F(PhysicsTest, DefaultRayPassesATriggerGateOnTheIgnoredLayer) {
  GameObject* gate = MakeBox("WP", {0, 0, 5}, {200, 200, 1.5f}, true, false);
  gate->layer = Physics::IgnoreRaycastLayer;
  MakeBox("Muro", {0, 0, 20}, {4, 4, 1}, false, false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f));
  EXPECT_EQ(hit.collider->gameObject->name, "Muro");
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward(), hit, 100.0f, 1 << Physics::IgnoreRaycastLayer,
                               Physics::Triggers::Collide));
  EXPECT_EQ(hit.collider->gameObject->name, "WP");
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward(), 10.0f));
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheBodyAddedAfterThem) {
  Physics::SetGravity(Vector3::zero());
  GameObject* car = GameObject::Create("Auto");
  GameObject* shell = GameObject::Create("ColliderAuto", car->transform);
  shell->transform->localPosition = {0, 0.5f, 0};
  auto* box = shell->AddComponent<BoxCollider>();
  box->size = {2, 1, 4};
  auto* rb = car->AddComponent<Rigidbody>();  // after its collider
  rb->mass = 1000.0f;
  rb->SetVelocity({0, 0, 10});
  Frames(61);  // one second: 50 steps
  EXPECT_EQ(box->attachedRigidbody(), rb);
  EXPECT_NEAR(car->transform->position().z, 10.0f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 10}, Vector3::down(), hit, 20.0f));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  // Centre of mass defaults to the middle of the solid boxes.
  EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
  rb->SetCenterOfMass({0, 0.2f, 0});
  Frames(1);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 0.2f, 1e-3f);
  // Re-sizing and moving the body collider later is taken in at the next step.
  shell->transform->localPosition = {0, 1.0f, 0};
  box->size = {2, 2, 4};
  Frames(2);
  ASSERT_TRUE(Physics::Raycast(car->transform->position() + Vector3(0, 10, 0), Vector3::down(), hit, 20.0f));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
}

// The pose at the start of the last step, to draw a body between its steps:
// one step behind a moving body, and where a teleport put it.
TEST_F(PhysicsTest, PreviousPoseIsTheStartOfTheLastStep) {
  Physics::SetGravity(Vector3::zero());
  GameObject* crate = MakeBox("Caja", {0, 0, 0}, {1, 1, 1}, false, true);
  auto* rb = crate->GetComponent<Rigidbody>();
  rb->angularDrag = 0.0f;
  rb->SetVelocity({0, 0, 10});
  Vector3 p;
  Quaternion q;
  rb->GetPreviousPose(p, q);
  EXPECT_EQ(p, Vector3(0, 0, 0));
  Frames(3, 0.02f);
  rb->GetPreviousPose(p, q);
  EXPECT_NEAR(p.z, crate->transform->position().z - 0.2f, 1e-4f);
  rb->SetPosition({5, 0, 0});
  rb->GetPreviousPose(p, q);
  EXPECT_EQ(p, Vector3(5, 0, 0));
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsCollidersStatic) {
  Physics::SetGravity(Vector3::zero());
  GameObject* crate = MakeBox("Caja", {0, 0, 0}, {1, 1, 1}, false, true);
  auto* rb = crate->GetComponent<Rigidbody>();
  rb->SetVelocity({1, 0, 0});
  Frames(7);
  GameObject::Destroy(rb);
  Frames(7);
  float x = crate->transform->position().x;
  Frames(30);
  EXPECT_EQ(crate->transform->position().x, x);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({x, 5, 0}, Vector3::down(), hit, 10.0f));
  EXPECT_EQ(hit.collider, crate->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsWithoutSweepingTriggers) {
  Physics::SetGravity(Vector3::zero());
  GameObject* gate = MakeBox("Linea", {0, 0, 5}, {20, 4, 1}, true, false);
  auto* counter = gate->AddComponent<TriggerCounter>();
  Sensor car = MakeSensorCar(0.0f);
  car.car->transform->localPosition = {0, 0, 0};
  Frames(3);
  car.rb->SetVelocity({0, 0, 3});
  car.car->transform->SetPosition({0, 0, 10});  // jumps over the gate
  Frames(3);
  EXPECT_EQ(counter->enters, 0);
  EXPECT_NEAR(car.rb->velocity().z, 3.0f, 1e-4f);  // velocity kept
  EXPECT_GT(car.car->transform->position().z, 10.0f);
  car.rb->SetPosition({0, 0, 5});  // onto the gate
  Frames(2);
  EXPECT_EQ(counter->enters, 1);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
  MakeGround("Suelo", 20.0f, 4);
  GameObject* pusher = MakeBox("Empujador", {-3, 0.5f, 0}, {1, 1, 3}, false, true);
  auto* krb = pusher->GetComponent<Rigidbody>();
  krb->isKinematic = true;
  GameObject* crate = MakeBox("Caja", {0, 0.5f, 0}, {1, 1, 1}, false, true);
  Frames(30);
  for (int i = 0; i < 60; ++i) {
    krb->MovePosition(pusher->transform->position() + Vector3(0.05f, 0, 0));
    Frames(1, 0.02f);  // one step per frame
  }
  EXPECT_NEAR(pusher->transform->position().x, 0.0f, 1e-3f);  // it went where it was moved
  EXPECT_GT(crate->transform->position().x, 0.9f);            // and shoved the crate along
  EXPECT_NEAR(pusher->transform->position().y, 0.5f, 1e-4f);  // gravity ignored
  // A rotation alone is a move too.
  const Quaternion turned = Quaternion::Euler(0, 90, 0);
  krb->MoveRotation(turned);
  Frames(1, 0.02f);
  EXPECT_LT(Quaternion::Angle(pusher->transform->rotation(), turned), 0.01f);
  EXPECT_NEAR(pusher->transform->position().x, 0.0f, 1e-3f);
}

// The spin a torque impulse about y gives a free body, rad/s.
float YawAfterImpulse(Rigidbody* rb, float impulse) {
  rb->SetAngularVelocity(Vector3::zero());
  rb->AddTorque({0, impulse, 0}, ForceMode::Impulse);
  Engine::Get().Frame(0.02f);
  return rb->angularVelocity().y;
}

// Inertia comes from the boxes until game code sets it; the set value then
// stays through a change of mass (which rebuilds the body) until it is reset.
TEST_F(PhysicsTest, SetInertiaTensorIsKeptUntilReset) {
  Physics::SetGravity(Vector3::zero());
  GameObject* go = MakeBox("Auto", {0, 0, 0}, {2, 1, 4}, false, true);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->angularDrag = 0.0f;
  Frames(2);
  const float fromBoxes = rb->inertiaTensor().y;
  ASSERT_GT(fromBoxes, 1.0f);
  EXPECT_NEAR(YawAfterImpulse(rb, 5.0f), 5.0f / fromBoxes, 1e-3f);
  rb->SetInertiaTensor({4, 2, 6});
  EXPECT_EQ(rb->inertiaTensor(), Vector3(4, 2, 6));
  EXPECT_NEAR(YawAfterImpulse(rb, 5.0f), 2.5f, 1e-3f);
  rb->mass = 20.0f;
  EXPECT_NEAR(YawAfterImpulse(rb, 5.0f), 2.5f, 1e-3f);
  EXPECT_EQ(rb->inertiaTensor(), Vector3(4, 2, 6));
  rb->ResetInertiaTensor();
  EXPECT_NEAR(rb->inertiaTensor().y, 2.0f * fromBoxes, 1e-3f * fromBoxes);  // twice the mass
  EXPECT_NEAR(YawAfterImpulse(rb, 5.0f), 2.5f / fromBoxes, 1e-3f);
}

TEST_F(PhysicsTest, BadMeshIsLeftOutWithOneLogLine) {
  LogCapture log;
  GameObject* go = GameObject::Create("Roto");
  auto* mesh = go->AddComponent<MeshCollider>();
  mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
  Frames(2);
  EXPECT_EQ(log.Count("Roto"), 1);
  EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, Vector3::down(), 5.0f));
}

}  // namespace
