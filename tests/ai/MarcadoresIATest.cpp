#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ai/IAAdelantamiento.h"
#include "ai/IAWaypoint.h"
#include "ai/VORIAAdelantamiento.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace {

using MarcadoresIATest = EngineFixture;

TEST_F(MarcadoresIATest, WaypointsFindTheirNeighboursWithWrapAndFaceTheNext) {
  // Three nodes of a path built in one go, as a scene builder makes them.
  Scene& scene = Engine::Get().scene();
  scene.BeginBuild();
  GameObject* camino = GameObject::Create("Fastline");
  const Vector3 pos[3] = {{0, 1, 0}, {10, 1, 0}, {10, 1, 10}};
  IAWaypoint* wp[3];
  for (int i = 0; i < 3; ++i) {
    GameObject* n = GameObject::Create("WP" + std::to_string(i), camino->transform);
    n->transform->SetPosition(pos[i]);
    wp[i] = n->AddComponent<IAWaypoint>();
  }
  scene.EndBuild();
  Transform* t[3] = {camino->transform->GetChild(0), camino->transform->GetChild(1), camino->transform->GetChild(2)};
  EXPECT_EQ(wp[0]->WPSiguiente, t[1]);
  EXPECT_EQ(wp[0]->WPAnterior, t[2]);
  EXPECT_EQ(wp[1]->WPSiguiente, t[2]);
  EXPECT_EQ(wp[1]->WPAnterior, t[0]);
  EXPECT_EQ(wp[2]->WPSiguiente, t[0]);  // the last node's successor is node 0
  EXPECT_EQ(wp[2]->WPAnterior, t[1]);
  // Each faces its successor: the gate's thin axis runs along the path.
  EXPECT_NEAR(t[0]->forward().x, 1.0f, 1e-4f);
  EXPECT_NEAR(t[1]->forward().z, 1.0f, 1e-4f);
  Vector3 back = (pos[0] - pos[2]).normalized();
  EXPECT_NEAR(Vector3::Dot(t[2]->forward(), back), 1.0f, 1e-4f);
}

TEST_F(MarcadoresIATest, AOneNodePathHasNoSuccessorAndKeepsItsNodeAsItIs) {
  GameObject* camino = GameObject::Create("Boxes");
  GameObject* n = GameObject::Create("WP0", camino->transform);
  n->transform->SetRotation(Quaternion::Euler(0, 45, 0));
  auto* wp = n->AddComponent<IAWaypoint>();
  EXPECT_EQ(wp->WPSiguiente, nullptr);
  EXPECT_NEAR(n->transform->eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(MarcadoresIATest, OvertakingZonesTagOnlyAiCarsThroughTheirRoot) {
  auto* zona = GameObject::Create("Adelantamiento_1")->AddComponent<IAAdelantamiento>();
  zona->adelantamiento = Adelantamiento::Derecha;
  GameObject* ia = GameObject::Create("AutoIA");
  ia->tag = "AutoIA";
  auto* lado = ia->AddComponent<VORIAAdelantamiento>();
  EXPECT_EQ(lado->adelantamiento, Adelantamiento::NoAdelantar);
  GameObject* sensor = GameObject::Create("Sensor", ia->transform);
  zona->Entro(*sensor);  // the collider that enters is a child: the car is found at its root
  EXPECT_EQ(lado->adelantamiento, Adelantamiento::Derecha);

  GameObject* jugador = GameObject::Create("AutoPlayer");
  jugador->tag = "AutoPlayer";
  auto* ladoJugador = jugador->AddComponent<VORIAAdelantamiento>();
  zona->Entro(*jugador);
  EXPECT_EQ(ladoJugador->adelantamiento, Adelantamiento::NoAdelantar);
  GameObject* sinLado = GameObject::Create("OtraIA");
  sinLado->tag = "AutoIA";
  zona->Entro(*sinLado);  // an AI root without the holder: nothing to set, no crash
}

}  // namespace
