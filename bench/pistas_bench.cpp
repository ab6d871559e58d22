// One physics step of a full field on a real track: the race scene of the
// longest track (ground meshes, every trigger volume and AI gate, and several
// hundred static barrier boxes), 22 four-wheel cars driving down its main
// straight from the grid. The variant without barriers shows what they cost
// the wheels' ground rays and the contacts.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"

namespace {

struct Auto {
  Rigidbody* rb;
  WheelCollider* w[4];
};

Auto Crear(const Transform& lugar) {
  GameObject* raiz = GameObject::Create("AutoBanco");
  raiz->layer = 8;
  raiz->transform->SetPositionAndRotation(lugar.position() + Vector3{0, 0.2f, 0}, lugar.rotation());
  Auto a;
  a.rb = raiz->AddComponent<Rigidbody>();
  a.rb->mass = 1200.0f;
  a.rb->SetCenterOfMass({0, 0.1f, 0});
  GameObject* cuerpo = GameObject::Create("ColliderAuto", raiz->transform);
  cuerpo->layer = 8;
  cuerpo->transform->localPosition = {0, 0.6f, 0};
  cuerpo->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
  const float xs[4] = {0.8f, -0.8f, 0.8f, -0.8f}, zs[4] = {1.4f, 1.4f, -1.4f, -1.4f};
  for (int k = 0; k < 4; ++k) {
    GameObject* w = GameObject::Create("Rueda", raiz->transform);
    w->layer = 8;
    w->transform->localPosition = {xs[k], 0.4f, zs[k]};
    a.w[k] = w->AddComponent<WheelCollider>();
    a.w[k]->radius = 0.33f;
    a.w[k]->suspensionDistance = 0.2f;
  }
  return a;
}

void BM_PasoConCampoEnPista(benchmark::State& state) {
  const bool conBarreras = state.range(0) != 0;
  Log::SetQuiet(true);
  Engine::Get().Reset();
  Random::InitState(7);
  GameObject* raiz = SceneManager::LoadScene("Altiplano") ? GameObject::FindWithTag("Pista") : nullptr;
  if (!raiz) {
    state.SkipWithError("no se pudo armar la escena");
    return;
  }
  Transform* pista = raiz->transform;
  if (!conBarreras) pista->Find("Barreras")->gameObject->SetActive(false);
  // Only the track: no manager components driving anything.
  Transform* grilla = pista->Find("Spawnpoints/Grilla");
  std::vector<Auto> autos;
  for (int i = 0; i < grilla->childCount(); ++i) autos.push_back(Crear(*grilla->GetChild(i)));
  PhysicsWorld& mundo = PhysicsWorld::Get();
  for (int s = 0; s < 50; ++s) mundo.FixedStep(0.02f);
  for (auto& a : autos) a.w[2]->motorTorque = a.w[3]->motorTorque = 300.0f;
  for (auto _ : state) mundo.FixedStep(0.02f);
  state.counters["colisores"] = mundo.colliderCount();
  state.SetLabel(conBarreras ? "con barreras" : "sin barreras");
  Engine::Get().Reset();
}

BENCHMARK(BM_PasoConCampoEnPista)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
