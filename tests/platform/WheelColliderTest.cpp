#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/PhysicsWorld.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/MeshCollider.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

namespace {

// Ground of 2·half metres a side in cells of 10 m, flat or rising along x by
// grade metres per metre.
MeshCollider* MakeFlatGround(float half, float grade = 0.0f) {
  GameObject* go = GameObject::Create("Suelo");
  auto* mesh = go->AddComponent<MeshCollider>();
  int cells = static_cast<int>(2.0f * half / 10.0f);
  std::vector<Vector3> v;
  std::vector<uint32_t> idx;
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) v.push_back({-half + x * 10.0f, grade * (-half + x * 10.0f), -half + z * 10.0f});
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  mesh->SetMesh(std::move(v), std::move(idx));
  mesh->SetMaterial(PhysicMaterial("Asfalto"));
  return mesh;
}

// A 1200 kg car: body box, centre of mass low, four wheels named as the game names them.
struct Car {
  GameObject* root;
  Rigidbody* rb;
  WheelCollider* DD;
  WheelCollider* DI;
  WheelCollider* TD;
  WheelCollider* TI;
  std::vector<WheelCollider*> all() const { return {DD, DI, TD, TI}; }
  float speed() const { return rb->velocity().magnitude(); }
  float forwardSpeed() const { return Vector3::Dot(rb->velocity(), root->transform->forward()); }
  float heading() const { return root->transform->eulerAngles().y; }
};

Car MakeCar(const Vector3& pos, float drag = 0.1f) {
  Car car;
  car.root = GameObject::Create("Auto");
  car.root->transform->localPosition = pos;
  car.rb = car.root->AddComponent<Rigidbody>();
  car.rb->mass = 1200.0f;
  car.rb->drag = drag;
  car.rb->SetCenterOfMass({0, 0.1f, 0});
  GameObject* body = GameObject::Create("ColliderAuto", car.root->transform);
  body->transform->localPosition = {0, 0.6f, 0};
  body->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
  auto wheel = [&](const char* name, float x, float z) {
    GameObject* w = GameObject::Create(name, car.root->transform);
    w->transform->localPosition = {x, 0.4f, z};
    auto* wc = w->AddComponent<WheelCollider>();
    wc->radius = 0.33f;
    wc->suspensionDistance = 0.2f;
    wc->suspensionSpring = {35000.0f, 4500.0f, 0.5f};
    return wc;
  };
  car.DD = wheel("DD", 0.8f, 1.4f);
  car.DI = wheel("DI", -0.8f, 1.4f);
  car.TD = wheel("TD", 0.8f, -1.4f);
  car.TI = wheel("TI", -0.8f, -1.4f);
  return car;
}

class WheelColliderTest : public EngineFixture {
 protected:
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(0.02f);
  }
};

void SetSideStiffness(const Car& car, float k) {
  for (WheelCollider* w : car.all()) {
    WheelFrictionCurve f = w->sidewaysFriction;
    f.stiffness = k;
    w->sidewaysFriction = f;
  }
}

TEST_F(WheelColliderTest, CarRestsOnItsSuspensionAndReportsTheGround) {
  MakeFlatGround(100.0f);
  Car car = MakeCar({0, 0.5f, 0});
  Steps(100);
  for (WheelCollider* w : car.all()) {
    ASSERT_TRUE(w->isGrounded()) << w->gameObject->name;
    // Sprung weight preloads the spring: the car sits at the rest point.
    EXPECT_NEAR(w->travel_, 0.1f, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->material().name, "Asfalto (Instance)");
    EXPECT_NEAR(hit.force, 300.0f * 9.81f, 150.0f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    Vector3 pos;
    Quaternion rot;
    w->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.33f, 0.01f);  // the wheel stands on the ground
    EXPECT_NEAR(w->suspensionCompression(), 0.5f, 0.05f);  // at the spring's rest point
  }
  EXPECT_LT(car.speed(), 0.01f);
  // Lifted off the ground: fully extended, nothing under it.
  car.rb->SetPosition({0, 5, 0});
  Steps(1);
  WheelHit hit;
  EXPECT_FALSE(car.DD->isGrounded());
  EXPECT_FALSE(car.DD->GetGroundHit(hit));
  EXPECT_FLOAT_EQ(car.DD->travel_, 0.2f);
  EXPECT_EQ(car.DD->suspensionCompression(), 0.0f);
}

// The drawn pose turns with the steer and the spin as they change, between
// steps and after them, equal to the bit to the pose worked out from scratch
// (the turns are kept while their angles stay the same).
TEST_F(WheelColliderTest, WorldPoseFollowsSteerAndSpinAsTheyChange) {
  MakeFlatGround(100.0f);
  Car car = MakeCar({0, 0.5f, 0});
  WheelCollider* w = car.DD;
  const auto fresh = [&](Vector3& pos, Quaternion& rot) {
    const Transform* t = w->transform();
    const Quaternion r = t->rotation();
    pos = t->TransformPoint(w->center) - (r * Vector3::up()) * w->travel_;
    rot = r * Quaternion::AngleAxis(w->steerAngle, Vector3::up()) * Quaternion::AngleAxis(w->spinAngle_, Vector3::right());
  };
  const auto same = [](const Quaternion& a, const Quaternion& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  };
  const float steers[] = {0.0f, 20.0f, 20.0f, -0.0f, -35.5f, 0.0f, 1e-30f};
  int step = 0;
  for (float steer : steers) {
    w->steerAngle = steer;
    w->motorTorque = 400.0f;
    for (int k = 0; k < 2; ++k) {  // twice in a row: from the kept turns the second time
      Vector3 p, q;
      Quaternion r, s;
      w->GetWorldPose(p, r);
      fresh(q, s);
      EXPECT_TRUE(same(r, s)) << steer << " " << k;
      EXPECT_TRUE(std::memcmp(&p, &q, sizeof p) == 0) << steer << " " << k;
    }
    if (++step % 2 == 0) Steps(1);  // the spin moves on with a step
  }
  EXPECT_NE(w->spinAngle_, 0.0f);
}

// Two grounds in one plane: the one taken in first holds the wheels; switched
// off, the other one does, and back on it comes after it.
TEST_F(WheelColliderTest, WheelsStandOnTheFirstOfTwoCoincidentGroundsAndFollowThemSwitchingOff) {
  MeshCollider* first = MakeFlatGround(100.0f);
  MeshCollider* second = MakeFlatGround(100.0f);
  second->SetMaterial(PhysicMaterial("Pasto"));
  Car car = MakeCar({0, 0.5f, 0});
  const auto groundOf = [&car]() {
    WheelHit hit;
    return car.TI->GetGroundHit(hit) ? hit.collider->material().name : std::string("nada");
  };
  Steps(50);
  EXPECT_EQ(groundOf(), "Asfalto (Instance)");
  first->gameObject->SetActive(false);
  Steps(1);
  EXPECT_EQ(groundOf(), "Pasto (Instance)");
  first->gameObject->SetActive(true);
  Steps(1);
  EXPECT_EQ(groundOf(), "Pasto (Instance)");
  second->gameObject->SetActive(false);
  Steps(1);
  EXPECT_EQ(groundOf(), "Asfalto (Instance)");
  first->gameObject->SetActive(false);
  Steps(1);
  EXPECT_EQ(groundOf(), "nada");
}

// A body under the wheels is ground too: a car set on a platform stands on
// it, whichever of the bodies around it the platform is, and follows it
// being taken away from under it.
TEST_F(WheelColliderTest, WheelsStandOnABodyUnderThemAmongOthers) {
  MakeFlatGround(100.0f)->transform()->localPosition = {0, -3.0f, 0};
  const auto platform = [](const char* name, const Vector3& pos) {
    GameObject* go = GameObject::Create(name);
    go->transform->localPosition = pos;
    go->AddComponent<BoxCollider>()->size = {8.0f, 1.0f, 8.0f};
    go->AddComponent<Rigidbody>()->isKinematic = true;
    return go;
  };
  platform("Lejos", {40, -0.5f, 0});
  Car other = MakeCar({-30, 0.5f, 0});
  GameObject* under = platform("Debajo", {0, -0.5f, 0});
  platform("Cerca", {9, -0.5f, 0});
  Car car = MakeCar({0, 0.5f, 0});
  Steps(50);
  for (WheelCollider* w : car.all()) {
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit)) << w->gameObject->name;
    EXPECT_EQ(hit.collider->gameObject, under) << w->gameObject->name;
  }
  EXPECT_NEAR(car.root->transform->position().y, 0.0f, 0.1f);
  EXPECT_TRUE(other.TI->isGrounded());  // on the mesh below
  under->transform->localPosition = {0, -0.5f, 25};
  Steps(1);
  EXPECT_FALSE(car.TI->isGrounded());
}

TEST_F(WheelColliderTest, MotorTorqueAcceleratesToADragTopSpeedAndBrakesStopIt) {
  MakeFlatGround(800.0f);
  Car car = MakeCar({0, 0.5f, -750}, 0.1f);
  Steps(50);
  car.TD->motorTorque = car.TI->motorTorque = 400.0f;
  Steps(250);
  EXPECT_GT(car.forwardSpeed(), 7.0f);  // about 2 m/s² from rest
  Steps(1750);
  // Drive force 2 × 400 / 0.33 N against drag of mass × 0.1 × v.
  const float top = 2.0f * 400.0f / 0.33f / (1200.0f * 0.1f);
  EXPECT_NEAR(car.forwardSpeed(), top, 0.1f * top);
  float before = car.forwardSpeed();
  Steps(250);
  EXPECT_LT(std::fabs(car.forwardSpeed() - before), 0.02f * top);  // levelled off
  // The driven wheels roll at about the car's speed, a little faster.
  float surface = car.TD->rpm() * 2.0f * Mathf::PI / 60.0f * 0.33f;
  EXPECT_GT(surface, car.forwardSpeed());
  EXPECT_LT(surface, 1.25f * car.forwardSpeed());
  EXPECT_NEAR(car.DD->rpm() * 2.0f * Mathf::PI / 60.0f * 0.33f, car.forwardSpeed(), 0.05f * top);
  EXPECT_NEAR(car.root->transform->position().x, 0.0f, 0.5f);  // straight line

  car.TD->motorTorque = car.TI->motorTorque = 0.0f;
  for (WheelCollider* w : car.all()) w->brakeTorque = 1500.0f;
  float lowest = car.forwardSpeed();
  int stoppedAt = -1;
  for (int i = 0; i < 300; ++i) {
    Steps(1);
    lowest = std::min(lowest, car.forwardSpeed());
    if (stoppedAt < 0 && car.speed() < 0.01f) stoppedAt = i;
  }
  ASSERT_GE(stoppedAt, 0);
  EXPECT_LT(stoppedAt * 0.02f, 4.0f);  // well under 1 g, but firm
  EXPECT_GT(stoppedAt * 0.02f, 1.5f);
  EXPECT_GT(lowest, -0.02f);  // never rolls back
  EXPECT_LT(car.speed(), 0.01f);
  for (WheelCollider* w : car.all()) EXPECT_EQ(w->rpm(), 0.0f);
}

struct RestCase {
  const char* name;
  float grade;  // ground rise along the car's heading, m/m
  float brake;  // N·m on every wheel
};

class WheelRest : public WheelColliderTest, public ::testing::WithParamInterface<RestCase> {};

// A car set down on mesh ground settles for good: no creep and no swing of
// the body from step to step (which a read every other step would not see),
// with its centre of mass high in the body box, where a push at the tyres
// rolls the body most.
TEST_P(WheelRest, ACarLeftOnMeshGroundSettlesForGood) {
  const RestCase& c = GetParam();
  MakeFlatGround(100.0f, c.grade);
  Car car = MakeCar({3.7f, 0.5f + 3.7f * c.grade, 6.0f});
  car.rb->ResetCenterOfMass();
  car.root->transform->SetRotation(Quaternion::LookRotation({1, 0, 0}));
  for (WheelCollider* w : car.all()) w->brakeTorque = c.brake;
  car.rb->SetVelocity({0, 0, 0.1f});  // set down with a slight sideways slide
  Steps(150);
  const Vector3 settled = car.root->transform->position();
  float fastest = 0.0f;
  for (int i = 0; i < 500; ++i) {
    Steps(1);
    fastest = std::max(fastest, car.speed());
  }
  EXPECT_LT(fastest, 0.002f);
  EXPECT_LT((car.root->transform->position() - settled).magnitude(), 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Suelo, WheelRest,
                         ::testing::Values(RestCase{"Llano", 0.0f, 0.0f}, RestCase{"CuestaFrenado", 0.05f, 1500.0f}),
                         [](const ::testing::TestParamInfo<RestCase>& i) { return std::string(i.param.name); });

struct SprungCase {
  const char* name;
  Vector3 com;           // centre of mass, body frame
  bool frontsOff;        // the front wheels disabled
  float dd, di, td, ti;  // expected shares, kg
};

class WheelSprung : public WheelColliderTest, public ::testing::WithParamInterface<SprungCase> {};

// The mass splits over the wheels by where they stand from the centre of
// mass: the shares sum to the mass and balance about it, so the preloaded
// springs hold a car with its weight off-centre level at their rest point.
TEST_P(WheelSprung, MassSplitsByWheelPositionAndHoldsTheCarLevel) {
  const SprungCase& c = GetParam();
  MakeFlatGround(100.0f);
  Car car = MakeCar({0, 0.5f, 0});
  car.rb->SetCenterOfMass(c.com);
  if (c.frontsOff) car.DD->enabled = car.DI->enabled = false;
  Steps(150);
  const float expected[4] = {c.dd, c.di, c.td, c.ti};
  float sum = 0.0f, momentX = 0.0f, momentZ = 0.0f;
  for (int k = 0; k < 4; ++k) {
    WheelCollider* w = car.all()[k];
    EXPECT_NEAR(w->sprungMass(), expected[k], 0.5f) << w->gameObject->name;
    sum += w->sprungMass();
    momentX += w->sprungMass() * (w->transform()->localPosition.x - c.com.x);
    momentZ += w->sprungMass() * (w->transform()->localPosition.z - c.com.z);
  }
  EXPECT_NEAR(sum, 1200.0f, 0.01f);
  EXPECT_NEAR(momentX, 0.0f, 0.5f);
  if (c.frontsOff) return;  // two wheels in a line cannot hold the car up
  EXPECT_NEAR(momentZ, 0.0f, 0.5f);
  for (WheelCollider* w : car.all()) EXPECT_NEAR(w->suspensionCompression(), 0.5f, 0.03f) << w->gameObject->name;
  // The split follows a change of mass and a wheel moved on the body.
  car.rb->mass = 1500.0f;
  car.DD->transform()->localPosition.z = 1.8f;
  Steps(1);
  sum = momentZ = 0.0f;
  for (WheelCollider* w : car.all()) {
    sum += w->sprungMass();
    momentZ += w->sprungMass() * (w->transform()->localPosition.z - c.com.z);
  }
  EXPECT_NEAR(sum, 1500.0f, 0.01f);
  EXPECT_NEAR(momentZ, 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    CentroDeMasa, WheelSprung,
    ::testing::Values(SprungCase{"Centro", {0, 0.1f, 0}, false, 300, 300, 300, 300},
                      // Half way to the front axle: 3/8 of the mass on each front wheel.
                      SprungCase{"Adelante", {0, 0.1f, 0.7f}, false, 450, 450, 150, 150},
                      // A quarter of the track to the right.
                      SprungCase{"Derecha", {0.2f, 0.1f, 0}, false, 375, 225, 375, 225},
                      SprungCase{"SoloTraseras", {0.2f, 0.1f, 0}, true, 0, 0, 750, 450}),
    [](const ::testing::TestParamInfo<SprungCase>& i) { return std::string(i.param.name); });

struct ReposeCase {
  const char* name;
  bool byTransform;  // moved through its transform, else through the body
  float speed;       // m/s along the new heading after the re-pose
};

class WheelRepose : public WheelColliderTest, public ::testing::WithParamInterface<ReposeCase> {};

// A car at 150 km/h is set down elsewhere with a new heading and speed (the
// re-grid between sessions): its wheels take the new speed at once, so a car
// set down at rest stands still and one set down moving rolls on evenly.
TEST_P(WheelRepose, ACarReposedAfterSpeedRollsAtItsNewSpeed) {
  const ReposeCase& c = GetParam();
  MakeFlatGround(800.0f);
  Car car = MakeCar({0, 0.5f, -700}, 0.0f);
  Steps(100);
  const Vector3 grid = car.root->transform->position() + Vector3(30, 0, 0);
  car.rb->SetVelocity({0, 0, 150.0f / 3.6f});
  Steps(60);
  ASSERT_GT(car.speed(), 38.0f);
  for (WheelCollider* w : car.all()) ASSERT_GT(w->rpm() * 2.0f * Mathf::PI / 60.0f * 0.33f, 38.0f);
  const Quaternion heading = Quaternion::LookRotation({1, 0, 0});
  if (c.byTransform) {
    car.root->transform->SetPositionAndRotation(grid, heading);
  } else {
    car.rb->SetPosition(grid);
    car.rb->SetRotation(heading);
  }
  car.rb->SetVelocity(Vector3(1, 0, 0) * c.speed);
  car.rb->SetAngularVelocity(Vector3::zero());
  Steps(1);
  for (WheelCollider* w : car.all())
    EXPECT_NEAR(w->rpm() * 2.0f * Mathf::PI / 60.0f * 0.33f, c.speed, 0.3f) << w->gameObject->name;
  Steps(149);
  const float travelled = car.root->transform->position().x - grid.x;
  EXPECT_NEAR(travelled, c.speed * 3.0f, 0.02f * c.speed * 3.0f + 0.05f);
  EXPECT_NEAR(car.root->transform->position().z, grid.z, 0.05f);
  EXPECT_NEAR(car.forwardSpeed(), c.speed, 0.05f * c.speed + 0.01f);  // only the bearings slow it
}

INSTANTIATE_TEST_SUITE_P(Reubicado, WheelRepose,
                         ::testing::Values(ReposeCase{"QuietoPorElCuerpo", false, 0.0f},
                                           ReposeCase{"QuietoPorSuTransform", true, 0.0f},
                                           ReposeCase{"LanzadoPorElCuerpo", false, 20.0f}),
                         [](const ::testing::TestParamInfo<ReposeCase>& i) { return std::string(i.param.name); });

struct SteerCase {
  float steer;      // degrees on the front wheels
  float turnSign;   // +1 heading grows (right), −1 left
};

class WheelSteer : public WheelColliderTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(WheelSteer, SteerAngleTurnsTheCarThatWay) {
  MakeFlatGround(200.0f);
  Car car = MakeCar({0, 0.5f, 0});
  car.TD->motorTorque = car.TI->motorTorque = 300.0f;
  Steps(150);
  car.DD->steerAngle = car.DI->steerAngle = GetParam().steer;
  Steps(100);  // two seconds
  float turned = Mathf::DeltaAngle(0.0f, car.heading());
  EXPECT_GT(turned * GetParam().turnSign, 45.0f);
  EXPECT_GT(car.root->transform->position().x * GetParam().turnSign, 2.0f);
  EXPECT_GT(car.speed(), 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Sides, WheelSteer, ::testing::Values(SteerCase{15.0f, 1.0f}, SteerCase{-15.0f, -1.0f}));

TEST_F(WheelColliderTest, LowerSidewaysStiffnessWidensAConstantSteerCircle) {
  std::vector<float> radii;
  for (float k : {1.0f, 0.2f, 0.05f}) {
    Engine::Get().Reset();
    MakeFlatGround(300.0f);
    Car car = MakeCar({0, 0.5f, 0});
    SetSideStiffness(car, k);
    car.TD->motorTorque = car.TI->motorTorque = 300.0f;
    Steps(250);
    car.DD->steerAngle = car.DI->steerAngle = 15.0f;
    Steps(250);
    radii.push_back(car.speed() / std::max(1e-3f, std::fabs(car.rb->angularVelocity().y)));
  }
  // Full grip follows the geometry: wheelbase / tan(steer).
  EXPECT_NEAR(radii[0], 2.8f / std::tan(15.0f * Mathf::Deg2Rad), 2.5f);
  EXPECT_GT(radii[1], 1.5f * radii[0]);
  EXPECT_GT(radii[2], 3.0f * radii[1]);  // near zero grip: it slides on
}

// Position and rotation after a scripted drive with steering and braking.
struct Trace {
  Vector3 pos;
  Quaternion rot;
  Vector3 vel;
};
Trace ScriptedDrive() {
  MakeFlatGround(300.0f);
  Car a = MakeCar({0, 0.5f, 0});
  Car b = MakeCar({4, 0.5f, 3});
  Engine::Get().fixedDeltaTime = 0.02f;
  for (int i = 0; i < 400; ++i) {
    float t = i * 0.02f;
    a.TD->motorTorque = a.TI->motorTorque = t < 5 ? 400.0f : 0.0f;
    b.TD->motorTorque = b.TI->motorTorque = 350.0f;
    a.DD->steerAngle = a.DI->steerAngle = 20.0f * std::sin(t);
    b.DD->steerAngle = b.DI->steerAngle = -10.0f;
    for (WheelCollider* w : a.all()) w->brakeTorque = t > 6 ? 800.0f : 0.0f;
    Engine::Get().Frame(1.0f / 60.0f);
  }
  return {a.root->transform->position(), a.root->transform->rotation(), b.rb->velocity()};
}

TEST_F(WheelColliderTest, SameSceneAndInputsGiveTheSameTrajectory) {
  Trace first = ScriptedDrive();
  Engine::Get().Reset();
  Trace second = ScriptedDrive();
  EXPECT_EQ(first.pos, second.pos);
  EXPECT_EQ(first.rot, second.rot);
  EXPECT_EQ(first.vel, second.vel);
  EXPECT_GT(first.pos.magnitude(), 5.0f);  // it did drive
}

TEST_F(WheelColliderTest, SteadyStepsWithCarsGatesAndRaysAllocateNothing) {
  MakeFlatGround(300.0f);
  for (int i = 0; i < 40; ++i) {
    GameObject* gate = GameObject::Create("WP");
    gate->transform->localPosition = {0, 1, -200.0f + 10.0f * i};
    auto* box = gate->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {200, 200, 1.5f};
  }
  std::vector<Car> cars = {MakeCar({0, 0.5f, -215}), MakeCar({5, 0.5f, -215})};
  for (const Car& c : cars) {
    GameObject* sensor = GameObject::Create("Sensor", c.root->transform);
    auto* box = sensor->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {1, 0.5f, 0.5f};
    c.TD->motorTorque = c.TI->motorTorque = 500.0f;
  }
  Steps(100);
  RaycastHit hit;
  int pairs = 0;
  AllocationCounter allocations;
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    Physics::Raycast(cars[0].root->transform->position() + Vector3(0, 1, 3), Vector3::forward(), hit, 200.0f);
    pairs = std::max(pairs, PhysicsWorld::Get().activeTriggerPairs());
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GT(pairs, 0);  // the cars went through gates
  EXPECT_GT(cars[1].forwardSpeed(), 5.0f);
}

}  // namespace
