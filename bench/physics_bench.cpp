// One physics step of a full race field: 22 four-wheel cars driving laps of a
// 3.8 km loop on a ground mesh of ~50 000 triangles, through 600 static
// trigger gates (lap markers, AI path gates of 200 × 200 × 1.5 m, timing
// lines), each car with a sensor box. Variants take one cost away at a time
// to show what dominates the step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/MeshCollider.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

namespace {

constexpr float kLoopRadius = 600.0f;  // metres
constexpr int kCars = 22;

// Handles to one car for Drive and the final speed reading; it owns none of them. Wheels 0 and 1
// are the front pair, 2 and 3 the rear, and Drive relies on that order.
struct BenchCar {
  Rigidbody* rb;
  WheelCollider* w[4];
  Transform* t;
};

// Ground of gentle swells over the whole loop, cells of `cell` metres.
void MakeGround(float half, float cell, bool asMesh) {
  GameObject* go = GameObject::Create("Suelo");
  if (!asMesh) {
    auto* box = go->AddComponent<BoxCollider>();
    // The top face lies at y = 0, the level the mesh swells around: centre -0.5 plus half of the 1
    // m thickness.
    box->size = {2 * half, 1, 2 * half};
    box->center = {0, -0.5f, 0};
    box->SetMaterial(PhysicMaterial("Asfalto"));
    return;
  }
  auto* mesh = go->AddComponent<MeshCollider>();
  // The cast drops a partial cell: half = 650 and cell = 5.5 give 236 cells a side, so the mesh
  // runs from -650 to 648.
  int n = static_cast<int>(2 * half / cell);
  std::vector<Vector3> v;
  std::vector<uint32_t> idx;
  v.reserve((n + 1) * (n + 1));
  idx.reserve(n * n * 6);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float px = -half + x * cell, pz = -half + z * cell;
      v.push_back({px, 0.4f * std::sin(px * 0.05f) * std::cos(pz * 0.04f), pz});
    }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      // a and b lie on row z, c and d on the next. Both triangles share edge b-c and are wound so
      // that their edge cross products point up.
      uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      idx.insert(idx.end(), {a, c, b, b, c, d});
    }
  mesh->SetMesh(std::move(v), std::move(idx));
  mesh->SetMaterial(PhysicMaterial("Asfalto"));
}

// A gate across the loop at an angle, facing along the track.
void MakeGate(const char* name, float angle, const Vector3& size) {
  GameObject* go = GameObject::Create(name);
  go->transform->localPosition = {kLoopRadius * std::cos(angle), 1.0f, kLoopRadius * std::sin(angle)};
  // Derivative of the position by angle, so forward follows growing angles: at angle 0 the gate
  // stands at x = 600 and faces +z. The box is thin along that axis.
  Vector3 tangent{-std::sin(angle), 0, std::cos(angle)};
  go->transform->SetRotation(Quaternion::LookRotation(tangent));
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = size;
}

BenchCar MakeCar(int i) {
  // Negative angles put later cars behind. One step is 2.4 m of arc at 600 m and lanes alternate,
  // so cars in the same lane start about 4.8 m apart, enough for the 4.2 m body.
  float angle = -0.004f * i;  // a queue along the loop
  float lane = (i % 2) ? 3.0f : -3.0f;
  float r = kLoopRadius + lane;
  GameObject* root = GameObject::Create("AutoIA");
  root->transform->localPosition = {r * std::cos(angle), 0.6f, r * std::sin(angle)};
  root->transform->SetRotation(Quaternion::LookRotation({-std::sin(angle), 0, std::cos(angle)}));
  BenchCar car;
  car.t = root->transform;
  car.rb = root->AddComponent<Rigidbody>();
  car.rb->mass = 1200.0f;
  car.rb->drag = 0.05f;
  car.rb->SetCenterOfMass({0, 0.1f, 0});
  GameObject* body = GameObject::Create("ColliderAuto", root->transform);
  body->transform->localPosition = {0, 0.6f, 0};
  body->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
  GameObject* sensor = GameObject::Create("Sensor", root->transform);
  sensor->transform->localPosition = {0, 0.6f, 1.5f};
  auto* sb = sensor->AddComponent<BoxCollider>();
  sb->isTrigger = true;
  sb->size = {1.0f, 0.5f, 0.5f};
  const float xs[4] = {0.8f, -0.8f, 0.8f, -0.8f}, zs[4] = {1.4f, 1.4f, -1.4f, -1.4f};
  const char* names[4] = {"DD", "DI", "TD", "TI"};
  for (int k = 0; k < 4; ++k) {
    GameObject* w = GameObject::Create(names[k], root->transform);
    w->transform->localPosition = {xs[k], 0.4f, zs[k]};
    car.w[k] = w->AddComponent<WheelCollider>();
    car.w[k]->radius = 0.33f;
    car.w[k]->suspensionDistance = 0.2f;
  }
  car.rb->SetVelocity(root->transform->forward() * 30.0f);
  return car;
}

// Keeps a car on its lane of the loop with throttle toward 35 m/s.
void Drive(const BenchCar& car, int i) {
  Vector3 p = car.t->position();
  float r = std::sqrt(p.x * p.x + p.z * p.z);
  float lane = kLoopRadius + ((i % 2) ? 3.0f : -3.0f);
  Vector3 tangent{-p.z / r, 0, p.x / r};
  Vector3 fwd = car.t->forward();
  float headingErr = Vector3::SignedAngle(fwd, tangent, Vector3::up());
  // Turns toward the tangent and back to the lane, limited to 20 either way: a heading error of 4
  // at 2 m outside the lane gives 6 - 2 = 4.
  float steer = Mathf::Clamp(headingErr * 1.5f + (r - lane) * -1.0f, -20.0f, 20.0f);
  car.w[0]->steerAngle = car.w[1]->steerAngle = steer;
  float speed = car.rb->velocity().magnitude();
  car.w[2]->motorTorque = car.w[3]->motorTorque = speed < 35.0f ? 600.0f : 0.0f;
}

// The values travel as the benchmark argument and are cast back in BM_PhysicsStep22Cars.
enum Variant { Full = 0, NoGates = 1, BoxGround = 2, NoWheels = 3 };

void BM_PhysicsStep22Cars(benchmark::State& state) {
  const auto variant = static_cast<Variant>(state.range(0));
  // Set here because BENCHMARK_MAIN supplies main.
  Log::SetQuiet(true);
  Engine::Get().Reset();
  Random::InitState(7);
  MakeGround(kLoopRadius + 50.0f, 5.5f, variant != BoxGround);
  if (variant != NoGates) {
    // made counts across the three loops, so the last one fills up to 600 with 50 gates. The half
    // and quarter step offsets shift the later rings against the first.
    int made = 0;
    for (int i = 0; i < 250; ++i, ++made) MakeGate("VORDelta", 2 * Mathf::PI * i / 250.0f, {30.0f, 6.0f, 1.5f});
    for (int i = 0; i < 300; ++i, ++made) MakeGate("WP", 2 * Mathf::PI * (i + 0.5f) / 300.0f, {200.0f, 200.0f, 1.5f});
    for (int i = 0; made < 600; ++i, ++made) MakeGate("Linea", 2 * Mathf::PI * (i + 0.25f) / 50.0f, {30.0f, 6.0f, 1.5f});
  }
  std::vector<BenchCar> cars;
  for (int i = 0; i < kCars; ++i) cars.push_back(MakeCar(i));
  // The wheels stay in the scene and Drive still sets them; only their enabled flag changes.
  if (variant == NoWheels)
    for (auto& c : cars)
      for (auto* w : c.w) w->enabled = false;
  PhysicsWorld& world = PhysicsWorld::Get();
  // Settle and get up to speed before measuring.
  for (int s = 0; s < 300; ++s) {
    // 300 steps of 0.02 s make 6 simulated seconds, outside the timed loop.
    for (int i = 0; i < kCars; ++i) Drive(cars[i], i);
    world.FixedStep(0.02f);
  }
  long pairs = 0;
  for (auto _ : state) {
    for (int i = 0; i < kCars; ++i) Drive(cars[i], i);
    world.FixedStep(0.02f);
    pairs += world.activeTriggerPairs();
  }
  // Read before the Reset below, since cars holds plain pointers into the scene.
  float mean = 0;
  for (auto& c : cars) mean += c.rb->velocity().magnitude();
  state.counters["speed_mps"] = mean / kCars;
  // kAvgIterations divides the sum by the iteration count, giving active pairs per step.
  state.counters["pairs"] = benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
  state.SetLabel(variant == Full ? "full" : variant == NoGates ? "no gates" : variant == BoxGround ? "box ground" : "no wheels");
  Engine::Get().Reset();
}

BENCHMARK(BM_PhysicsStep22Cars)->Arg(Full)->Arg(NoGates)->Arg(BoxGround)->Arg(NoWheels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
