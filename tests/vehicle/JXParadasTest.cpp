#include <gtest/gtest.h>

#include "AutoDePrueba.h"
#include "platform/LogCapture.h"
#include "vehicle/JXParadas.h"

class JXParadasTest : public AutoDePrueba {
 protected:
  void SetUp() override {
    AutoDePrueba::SetUp();
    GameObject* pista = GameObject::Create("Pista");
    pista->tag = "Pista";
    GameObject* spawn = GameObject::Create("Spawnpoints", pista->transform);
    marcador = GameObject::Create("ParadaBox", spawn->transform);
    Armar();
    c->Auto = nullptr;
    paradas = autoObj->AddComponent<JXParadas>();
    Frames(1, 0.02f);
  }
  GameObject* marcador = nullptr;
  JXParadas* paradas = nullptr;
};

TEST_F(JXParadasTest, TheMenuOpensOncePerVisitWhenTheCarStopsInTheBox) {
  EXPECT_EQ(paradas->objetosParada, marcador);
  EXPECT_FALSE(marcador->activeSelf());  // hidden out on track
  paradas->EntroABoxes();
  EXPECT_TRUE(marcador->activeSelf());
  LogCapture log;
  paradas->PosicionCorrecta();
  c->Velocidad = 1.0f;  // rolling through at 1 opens nothing
  Frames(3, 0.02f);
  EXPECT_FALSE(paradas->parado);
  c->Velocidad = 0.5f;
  Frames(1, 0.02f);
  EXPECT_TRUE(paradas->parado);
  EXPECT_EQ(log.Count("Parada en boxes"), 1);
  // Leaving the box and stopping again in the same visit: nothing.
  paradas->PosicionIncorrecta();
  Frames(1, 0.02f);
  paradas->PosicionCorrecta();
  Frames(3, 0.02f);
  EXPECT_EQ(log.Count("Parada en boxes"), 1);
  // After the pit exit the next visit counts again.
  paradas->SalioDeBoxes();
  EXPECT_FALSE(marcador->activeSelf());
  paradas->EntroABoxes();
  Frames(1, 0.02f);
  EXPECT_EQ(log.Count("Parada en boxes"), 2);
}
