#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "race/AutoResultado.h"
#include "race/JXManagerPista.h"
#include "race/ManagerSesionORLU.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXModdeable.h"
#include "vehicle/JXParadas.h"

using SesionJugadorEscena = EngineFixture;

// The track manager rigs the player's car from its definition, and a new
// session restarts it: a car that was on the pit limiter at the end of
// qualifying starts the heat on the grid off the limiter, held for the lights.
TEST_F(SesionJugadorEscena, TheReGridRestartsThePlayersCar) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Engine::Get().Frame(0.02f);
  GameObject* m = GameObject::FindWithTag("ManagerPista");
  auto* pista = m->GetComponent<JXManagerPista>();
  ASSERT_NE(pista->autoPlayer, nullptr);
  JXControlador* c = pista->autoPlayer;
  auto* rig = c->gameObject->transform->GetChild(0)->gameObject->GetComponent<JXModdeable>();
  ASSERT_NE(rig->auto_, nullptr);
  EXPECT_EQ(c->Potencia, static_cast<double>(rig->auto_->potencia));
  EXPECT_EQ(c->Limitador, 0.0f);  // the flying lap starts off the limiter

  // The lap ends in the pit lane: limiter on, a stop taken, the brake held.
  c->PonerLimitador(60);
  c->flagQuitSem = false;
  auto* paradas = c->GetComponent<JXParadas>();
  paradas->EntroABoxes();
  paradas->parado = true;
  c->ApretarFreno(1);
  AutoResultado fila;
  fila.id = "Jugador";
  pista->NuevaSesion(std::vector<AutoResultado>{fila});
  EXPECT_EQ(m->GetComponent<ManagerSesionORLU>()->sesionActual, TipoSesion::Serie);
  EXPECT_EQ(c->Limitador, 0.0f);
  EXPECT_TRUE(c->flagQuitSem);
  EXPECT_EQ(c->Freno, 0.0f);
  EXPECT_FALSE(paradas->parado);
  EXPECT_FALSE(paradas->objetosParada->activeSelf());
  // On the grid the hold takes over until the lights release.
  Engine::Get().Frame(0.02f);
  // (checked on the brake torque the step worked out: a pedal release later in the frame does not undo it)
  EXPECT_FLOAT_EQ(c->frenoDD, c->RepartoFrenadaAdelante * static_cast<float>(c->TorqueFreno));
}

TEST_F(SesionJugadorEscena, PracticeStartsInThePitBoxOnTheLimiter) {
  Claves::Sesion.Guardar(0);
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Engine::Get().Frame(0.02f);
  auto* pista = GameObject::FindWithTag("ManagerPista")->GetComponent<JXManagerPista>();
  ASSERT_NE(pista->autoPlayer, nullptr);
  EXPECT_EQ(pista->autoPlayer->Limitador, 60.0f);
  EXPECT_EQ(pista->autoPlayer->gameObject->CompareTag("AutoPlayer"), true);
}
