#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/JsonMapper.h"
#include "platform/Resources.h"
#include "scenes/RecorridoCatalogo.h"
#include "vehicle/AutoModdeable.h"
#include "vehicle/AutoModdeableIA.h"

// Every car definition names a body shell that is registered as a template,
// for the player's and the computer's version of each car.
using CarroceriasContenido = EngineFixture;

TEST_F(CarroceriasContenido, EveryDefinitionNamesARegisteredBodyShell) {
  int autos = ParaCadaAuto([](const Categoria&, const Auto& a) {
    AutoModdeable jugador;
    AutoModdeableIA ia;
    ASSERT_TRUE(Json::FromText(Resources::LoadText("Json/Auto/Jugador/" + a.prefab).value_or(""), jugador)) << a.prefab;
    ASSERT_TRUE(Json::FromText(Resources::LoadText("Json/Auto/IA/" + a.prefab).value_or(""), ia)) << a.prefab;
    EXPECT_TRUE(Resources::TemplateExists("Prefabs/Modelos/" + jugador.autoNombre)) << a.prefab << ": " << jugador.autoNombre;
    EXPECT_TRUE(Resources::TemplateExists("Prefabs/Modelos/" + ia.autoNombre)) << a.prefab << ": " << ia.autoNombre;
  });
  EXPECT_GT(autos, 0);
}
