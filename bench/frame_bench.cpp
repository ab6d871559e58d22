// One engine frame over a scene of a race's size: a few thousand objects
// (track markers with no behaviour) and a few hundred busy components.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

// Writes its transform from both the fixed and the per-frame update, so a busy object exercises
// both phases.
struct Busy : Component {
  void FixedUpdate() override { transform()->localPosition += Vector3::forward() * Time::deltaTime(); }
  void Update() override { transform()->SetRotation(Quaternion::Euler(0, Time::time(), 0)); }
};

struct Idle : Component {};

void BuildScene(int markers, int busy) {
  Engine::Get().Reset();
  GameObject* track = GameObject::Create("Pista");
  for (int i = 0; i < markers; ++i) GameObject::Create("marca", track->transform)->AddComponent<Idle>();
  // Each car is five busy objects, a body and four children, so busy = 22 gives 110 Busy
  // components and 100 gives 500.
  for (int i = 0; i < busy; ++i) {
    GameObject* car = GameObject::Create("auto" + std::to_string(i));
    car->AddComponent<Busy>();
    for (int w = 0; w < 4; ++w) GameObject::Create("rueda", car->transform)->AddComponent<Busy>();
  }
  // One untimed frame, so work done only on the first frame stays out of the measurement.
  Engine::Get().Frame(1.0f / 60.0f);
}

void BM_Frame(benchmark::State& state) {
  BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) Engine::Get().Frame(1.0f / 60.0f);
  state.SetLabel(std::to_string(state.range(0)) + " markers, " + std::to_string(state.range(1)) + " cars x5");
}
// Arguments are markers, then cars. The first two runs differ only in idle markers, the last two
// only in cars, so each step isolates one cost.
BENCHMARK(BM_Frame)->Args({0, 22})->Args({2000, 22})->Args({2000, 100});

}  // namespace

int main(int argc, char** argv) {
  Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
