/*
 * Checks that resetting a car's identity component clears its lap values but not its texts, and
 * that the component still works in a scene with no classification. Both tests attach it to a new
 * object in the fixture's empty scene.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ai/IAIdentidad.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"

using IAIdentidadTest = EngineFixture;

TEST_F(IAIdentidadTest, ResetKeepsTheTextsAndClearsTheLapValues) {
  auto* ident = GameObject::Create("Auto")->AddComponent<IAIdentidad>();
  ident->CargarIdentidad("Torino Veloce", "Ana Ruiz", "27", "27QX2023", "QXTorino");
  ident->InfoVuelta(4, 81.5f, 80.25f, 2);
  ident->CargarPosIdentidad(0.75f);
  ident->chPointsCircuito = 3;
  ident->IdentidadStart();
  EXPECT_EQ(ident->GetMarca(), "Torino Veloce");
  EXPECT_EQ(ident->GetNombre(), "Ana Ruiz");
  EXPECT_EQ(ident->GetNumero(), "27");
  EXPECT_EQ(ident->GetID(), "27QX2023");
  EXPECT_EQ(ident->GetPrefab(), "QXTorino");
  EXPECT_EQ(ident->GetVueltas(), 0);
  EXPECT_EQ(ident->GetSectores(), 0);
  // Both times go back to 1e13 rather than zero, so an unset time can't pass for a very fast lap.
  EXPECT_EQ(ident->GetMejorT(), 1e13f);
  EXPECT_EQ(ident->GetUltimoT(), 1e13f);
  EXPECT_EQ(ident->GetPosicionC(), 0.0f);
  EXPECT_EQ(ident->chPointsCircuito, 0);
}

TEST_F(IAIdentidadTest, WithoutAClassificationItSaysSoAndStillKeepsItsValues) {
  LogCapture log;
  auto* ident = GameObject::Create("Auto")->AddComponent<IAIdentidad>();
  ident->CargarIdentidad("M", "N", "4", "4QX", "P");
  // The capture is already open, so the message is caught whether creation or this first frame
  // logs it.
  Frames(1);
  EXPECT_EQ(log.Count("sin clasificación"), 1);
  ident->InfoVuelta(1, 70.0f, 70.0f, 1);
  EXPECT_EQ(ident->GetVueltas(), 1);
}
