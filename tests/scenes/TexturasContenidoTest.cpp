/*
 * Walks the car and gear catalogues, builds the texture path for each entry and asks Resources
 * whether it exists. Only presence is checked, not image content.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "data/BDPilotos.h"
#include "platform/Resources.h"
#include "scenes/RecorridoCatalogo.h"

// The generated textures match the catalogue: regenerate them with
// tools/skins/generar_skins.py whenever the car or gear lists change.
using TexturasContenido = EngineFixture;

TEST_F(TexturasContenido, EveryCarEntryHasItsLiveryAndGlass) {
  int autos = ParaCadaAuto([](const Categoria& c, const Auto& a) {
    EXPECT_TRUE(Resources::TextureExists(a.RutaPintura(c.json))) << a.RutaPintura(c.json);
    EXPECT_TRUE(Resources::TextureExists(a.RutaVidrio(c.json))) << a.RutaVidrio(c.json);
  });
  // With an empty catalogue the visitor never runs and nothing above could fail, so the count must
  // be positive.
  EXPECT_GT(autos, 0);
}

TEST_F(TexturasContenido, EveryHelmetAndSuitHasItsTextureAndTheFallbacksExist) {
  BDPilotos gear;
  ASSERT_TRUE(BDPilotos::Cargar(gear));
  for (const Piloto& p : gear.ropa) EXPECT_TRUE(Resources::TextureExists("Skins/Buzos/" + p.paint)) << p.paint;
  for (const Piloto& p : gear.cascos) EXPECT_TRUE(Resources::TextureExists("Skins/Cascos/" + p.paint)) << p.paint;
  // These paths are fixed here, so they are required even if no catalogue entry names them.
  for (const char* ruta : {"Skins/Base", "Skins/BaseVidrio", "Skins/Buzos/ompNegro", "Skins/Cascos/blanco"})
    EXPECT_TRUE(Resources::TextureExists(ruta)) << ruta;
}
