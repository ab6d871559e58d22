#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "data/BDAutos.h"
#include "data/BDCategorias.h"
#include "platform/JsonMapper.h"
#include "platform/Resources.h"
#include "vehicle/AutoModdeable.h"
#include "vehicle/AutoModdeableIA.h"

// Every car definition names a body shell that is registered as a template,
// for the player's and the computer's version of each car.
using CarroceriasContenido = EngineFixture;

TEST_F(CarroceriasContenido, EveryDefinitionNamesARegisteredBodyShell) {
  BDCategorias categorias;
  ASSERT_TRUE(BDCategorias::Cargar(categorias));
  int revisadas = 0;
  for (const Categoria& c : categorias.categorias) {
    BDAutos lista;
    ASSERT_TRUE(BDAutos::Cargar(c.json, lista)) << c.json;
    for (const Auto& a : lista.autos) {
      AutoModdeable jugador;
      AutoModdeableIA ia;
      ASSERT_TRUE(Json::FromText(Resources::LoadText("Json/Auto/Jugador/" + a.prefab).value_or(""), jugador)) << a.prefab;
      ASSERT_TRUE(Json::FromText(Resources::LoadText("Json/Auto/IA/" + a.prefab).value_or(""), ia)) << a.prefab;
      EXPECT_TRUE(Resources::TemplateExists("Prefabs/Modelos/" + jugador.autoNombre)) << a.prefab << ": " << jugador.autoNombre;
      EXPECT_TRUE(Resources::TemplateExists("Prefabs/Modelos/" + ia.autoNombre)) << a.prefab << ": " << ia.autoNombre;
      ++revisadas;
    }
  }
  EXPECT_GT(revisadas, 0);
}
