/*
 * Checks how the content records are loaded from JSON resources, searched in memory and turned
 * into resource paths. The loading tests write small files with Escribir into the fixture's
 * scratch folder and read them back through the static Cargar functions, so the path given to
 * Escribir must be the one the loader builds. The lookup and lap record tests fill their records
 * by hand and need no files. The failure test sends a table of unusable contents through one
 * loader and checks its result, the record and the captured log together.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/BDAutos.h"
#include "data/BDCategorias.h"
#include "data/BDCircuitos.h"
#include "data/BDMejorTiempo.h"
#include "data/BDPilotos.h"
#include "data/BDResultado.h"
#include "data/BDTiemposReferencia.h"
#include "data/RecursosFixture.h"
#include "platform/JsonMapper.h"
#include "platform/LogCapture.h"

namespace {

using Registros = RecursosFixture;

TEST_F(Registros, CarListLoadsEveryFieldAndAbsentColourStaysEmpty) {
  // The first car has an unknown member, "extra", and no "color"; the second has a "color". One
  // load thus shows that unknown members are skipped and that an absent text does not pick up a
  // value.
  Escribir("Json/Autos/QX2023",
           R"({"autos":[{"marca":"Toro Pampa","nombre":"Ana Sol","numero":"7","paint":"Pintura7","id":"7QX2023",)"
           R"("prefab":"QXToro","precio":1200,"extra":true},)"
           R"({"marca":"Cardal","nombre":"B","numero":"8","paint":"P8","id":"8QX2023","prefab":"QXCardal","color":"#FFF","precio":5}]})");
  BDAutos bd;
  ASSERT_TRUE(BDAutos::Cargar("QX2023", bd));
  ASSERT_EQ(bd.autos.size(), 2u);
  const Auto& a = bd.autos[0];
  EXPECT_EQ(a.marca, "Toro Pampa");
  EXPECT_EQ(a.nombre, "Ana Sol");
  EXPECT_EQ(a.numero, "7");
  EXPECT_EQ(a.paint, "Pintura7");
  EXPECT_EQ(a.id, "7QX2023");
  EXPECT_EQ(a.prefab, "QXToro");
  EXPECT_EQ(a.color, "");
  EXPECT_EQ(a.precio, 1200);
  EXPECT_EQ(bd.autos[1].color, "#FFF");
  // The make's first word alone names the logo; paths of the livery.
  EXPECT_EQ(a.RutaLogo(), "Imagenes/Marcas/Toro");
  EXPECT_EQ(bd.autos[1].RutaLogo(), "Imagenes/Marcas/Cardal");
  EXPECT_EQ(a.RutaPintura("QX2023"), "Skins/QX2023/Pintura7");
  EXPECT_EQ(a.RutaVidrio("QX2023"), "Skins/QX2023/Pintura7Vidrio");
}

TEST_F(Registros, LookupsTakeTheFirstExactMatchOrNone) {
  BDAutos autos;
  autos.autos.resize(3);
  autos.autos[0].id = "1QX2023";
  autos.autos[1].id = "2QX2023";
  autos.autos[2].id = "2QX2023";
  // Two cars share this id, so the addresses are compared: equal contents would not tell which of
  // the two was returned.
  EXPECT_EQ(autos.GetAutoPorID("2QX2023"), &autos.autos[1]);
  EXPECT_EQ(autos.GetAutoPorID("2qx2023"), nullptr);
  EXPECT_EQ(autos.GetAutoPorID(""), nullptr);

  BDCategorias cats;
  cats.categorias.resize(2);
  cats.categorias[0].json = "QX2023";
  cats.categorias[1].json = "QX2023";
  EXPECT_EQ(cats.GetCategoriaPorID("QX2023"), &cats.categorias[0]);
  EXPECT_EQ(cats.GetCategoriaPorID("QX"), nullptr);

  BDTiemposReferencia ref;
  ref.tiempos = {{"Toay", 90.f, 80.f}, {"Costanera", 70.f, 60.f}, {"Toay", 1.f, 1.f}};
  EXPECT_EQ(ref.BuscarPorCircuito("Toay"), &ref.tiempos[0]);
  EXPECT_EQ(ref.BuscarPorCircuito("toay"), nullptr);

  // Tracks are looked up by position, not by key.
  BDCircuitos circ;
  circ.circuitos.resize(2);
  circ.circuitos[1].key = "Costanera";
  // With two tracks the valid positions are 0 and 1. Position 2, the first past the end, and -1
  // both give null instead of reading outside the list.
  EXPECT_EQ(circ.GetCircuitoPorID(1), &circ.circuitos[1]);
  EXPECT_EQ(circ.GetCircuitoPorID(2), nullptr);
  EXPECT_EQ(circ.GetCircuitoPorID(-1), nullptr);
}

TEST_F(Registros, TrackActiveOnlyWhenActivadoIsOne) {
  // Covers the value 1, another nonzero value and an absent member, which reads as zero. Activo
  // tests for exactly 1, while the loaded 2 is kept as it came.
  Escribir("Json/VORCircuitos", R"({"circuitos":[{"key":"A","activado":1},{"key":"B","activado":2},{"key":"C"}]})");
  BDCircuitos bd;
  ASSERT_TRUE(BDCircuitos::Cargar(bd));
  ASSERT_EQ(bd.circuitos.size(), 3u);
  EXPECT_TRUE(bd.circuitos[0].Activo());
  EXPECT_FALSE(bd.circuitos[1].Activo());
  EXPECT_EQ(bd.circuitos[1].activado, 2);
  EXPECT_FALSE(bd.circuitos[2].Activo());
}

TEST_F(Registros, TwoLoadsGiveIndependentRecords) {
  Escribir("Json/VORPiloto", R"({"ropa":[{"nombre":"Buzo","paint":"BuzoGris","precio":0}],"cascos":[{"paint":"C1"},{"paint":"C2"}]})");
  BDPilotos a, b;
  ASSERT_TRUE(BDPilotos::Cargar(a));
  ASSERT_TRUE(BDPilotos::Cargar(b));
  ASSERT_EQ(a.cascos.size(), 2u);
  // Shortening one record must not shorten the other, as it would if both loads handed out the
  // same list.
  a.cascos.erase(a.cascos.begin());
  EXPECT_EQ(b.cascos.size(), 2u);
  EXPECT_EQ(b.ropa[0].paint, "BuzoGris");
}

TEST_F(Registros, LapRecordIdsNameALiteralDriverOrACar) {
  // The prefix "VORName" marks a literal name and is cut off: "VORNameR. Etchart" gives "R.
  // Etchart". An id without it, such as "115QX2023", gives an empty name.
  Resultado literal(81.5f, "VORNameR. Etchart");
  EXPECT_TRUE(literal.EsNombreLiteral());
  EXPECT_EQ(literal.NombreLiteral(), "R. Etchart");
  Resultado deAuto(80.f, "115QX2023");
  EXPECT_FALSE(deAuto.EsNombreLiteral());
  EXPECT_EQ(deAuto.NombreLiteral(), "");
  EXPECT_FALSE(Resultado(1.f, "VORNam").EsNombreLiteral());  // shorter than the prefix

  MejorTiempo m(83.25f, "Toay");
  // 83.25 has an exact binary form, so plain equality is enough and the text below shows no
  // rounding digits.
  EXPECT_EQ(m.mejorTiempo, 83.25f);
  EXPECT_EQ(m.circuito, "Toay");
  EXPECT_EQ(Json::ToText(m), R"({"mejorTiempo":83.25,"circuito":"Toay"})");
  BDMejorTiempo lista;
  // The members come here in the reverse of the written order, which is fine because they are
  // matched by name.
  ASSERT_TRUE(Json::FromText(R"({"tiempos":[{"circuito":"Costanera","mejorTiempo":61.5}]})", lista));
  ASSERT_EQ(lista.tiempos.size(), 1u);
  EXPECT_EQ(lista.tiempos[0].circuito, "Costanera");
}

// Every way a content file can be unusable ends the load with one log line
// naming the resource, an empty record and false.
TEST_F(Registros, UnusableResourceEndsTheLoadWithOneLine) {
  struct Caso {
    const char* contenido;  // null: no file at all
    const char* motivo;     // part of the log line
  };
  const Caso casos[] = {
      {nullptr, "no existe el recurso"},
      {R"({"autos":[{"id":"1QX2023"})", "JSON mal formado"},
      {R"([{"id":"1QX2023"}])", "se esperaba objeto"},
      {R"({"autos":{"id":"1QX2023"}})", "se esperaba lista"},
      {R"({"autos":[{"id":"1QX2023","precio":"barato"}]})", "autos[0].precio"},
      {"", "JSON mal formado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.contenido ? c.contenido : "(sin archivo)");
    // Clears the previous round's file, so that the null case really finds none. When there is
    // nothing to delete, as in the first round, remove just returns false.
    std::filesystem::remove(assets + "/Resources/Json/Autos/TP2023.json");
    if (c.contenido) Escribir("Json/Autos/TP2023", c.contenido);
    BDAutos bd;
    bd.autos.resize(4);  // a failed load leaves nothing usable behind
    // A new capture for each round, so the count below covers this load alone.
    LogCapture log;
    EXPECT_FALSE(BDAutos::Cargar("TP2023", bd));
    EXPECT_TRUE(bd.autos.empty());
    // Must stop the test on a mismatch, because the next checks index the first line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Json/Autos/TP2023"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.motivo), std::string::npos) << log.lines()[0];
  }
}

TEST_F(Registros, ResourcePathsOfEachRoot) {
  EXPECT_EQ(BDAutos::Ruta("QX2023"), "Json/Autos/QX2023");
  EXPECT_EQ(BDTiemposReferencia::Ruta("QX2023"), "Json/Tiempos referencia/QX2023");
  EXPECT_EQ(BDResultado::Ruta("Toay"), "Json/Resultados reales/Toay");
  EXPECT_STREQ(BDCategorias::kRuta, "Json/VORCategorias");
  EXPECT_STREQ(BDCircuitos::kRuta, "Json/VORCircuitos");
  EXPECT_STREQ(BDPilotos::kRuta, "Json/VORPiloto");
}

}  // namespace
