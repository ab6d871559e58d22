/*
 * Drives the championship panel end to end: a Campeonato is saved to disk, the panel loads it, and
 * the tests read back the texts, the picture and the standings rows. The first frame after Armar
 * does the first load, so a test that wants a championship on screen at the start saves it before
 * that frame. Later loads go through CargarBD, which takes effect at once. The track, category and
 * car names come from the small JSON catalogue that SetUp writes, and the player's name from the
 * stored key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "career/Campeonato.h"
#include "career/ListaCampeonato.h"
#include "data/Claves.h"
#include "data/ListaCategorias.h"
#include "data/ListaCircuitos.h"
#include "data/RecursosFixture.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/Scene.h"
#include "platform/Texture.h"
#include "platform/UIPicture.h"
#include "platform/UIText.h"

namespace {

// The children's order matters: Filas reads them by index, 0 to 2, as place, name and points.
GameObject* FilaDePrueba() {
  GameObject* fila = GameObject::Create("Fila");
  for (const char* n : {"Puesto", "Nombre", "Puntos"}) GameObject::Create(n, fila->transform)->AddComponent<UIText>();
  return fila;
}

// The championship panel over a small catalogue: category "CatA" (cars A1
// Ana #7, A2 Beto #12, A3 Caro #3), tracks T1 "Pista Uno" (with a map
// picture) and T2 "Pista Dos" (without one).
class ListaCampeonatoTest : public RecursosFixture {
 protected:
  // The catalogue files must be written before Armar creates the list components, which read them
  // when the first frame runs.
  void SetUp() override {
    RecursosFixture::SetUp();
    Escribir("Json/Autos/CatA", R"({"autos":[{"id":"A1","nombre":"Ana","numero":"7"},)"
                                R"({"id":"A2","nombre":"Beto","numero":"12"},{"id":"A3","nombre":"Caro","numero":"3"}]})");
    Escribir("Json/VORCircuitos", R"({"circuitos":[{"key":"T1","nombre":"Pista Uno","activado":1},)"
                                  R"({"key":"T2","nombre":"Pista Dos","activado":1}]})");
    Escribir("Json/VORCategorias", R"({"categorias":[{"categoria":"Copa A","json":"CatA"}]})");
    std::filesystem::create_directories(assets + "/Resources/Imagenes/Circuitos");
    ASSERT_TRUE(Texture::Create("mapa", 2, 2)->SavePng(assets + "/Resources/Imagenes/Circuitos/T1.png"));
    Claves::NombreJugador.Guardar("Lucía");
  }

  // Builds the scene but runs no frame, so a test can still change fields or save a file before
  // the first load. Each label starts as "sin tocar", which lets a test tell a label the panel
  // left alone from one it wrote.
  void Armar() {
    GameObject::Create("Circuitos")->AddComponent<ListaCircuitos>();
    GameObject::Create("Categorias")->AddComponent<ListaCategorias>();
    GameObject* panel = GameObject::Create("PanelCampeonato");
    lista = panel->AddComponent<ListaCampeonato>();
    lista->circuitos = GameObject::Find("Circuitos")->GetComponent<ListaCircuitos>();
    lista->categorias = GameObject::Find("Categorias")->GetComponent<ListaCategorias>();
    // Holds the addresses of the panel's fields, not their values, so that the loop can assign the
    // new label to each field.
    UIText** etiquetas[] = {&lista->txtFechas, &lista->txtPosicion, &lista->txtCircuitoProximo, &lista->txtCategoria,
                            &lista->txtAuto};
    for (UIText** e : etiquetas) {
      *e = GameObject::Create("Etiqueta", panel->transform)->AddComponent<UIText>();
      (*e)->text = "sin tocar";
    }
    lista->imgCircuitoProximo = GameObject::Create("Mapa", panel->transform)->AddComponent<UIPicture>();
    lista->filaPosicion = ObjectTemplate(FilaDePrueba);
    lista->holdPosiciones = GameObject::Create("Posiciones", panel->transform)->transform;
    lista->banderitaFinalizado = Texture::Create("bandera", 1, 1);
  }

  // Five dates alternate T1 and T2, so race counts 0, 2 and 4 lead to T1, and 1 and 3 to T2. The
  // last argument is the player's car index in CatA: 1 is A2, number 12. The player's own entry
  // comes after the three rivals, at puntos[3].
  static Campeonato Nuevo() {
    std::vector<ChampPuntaje> ia;
    for (const char* id : {"A1", "A2", "A3"}) ia.emplace_back(id);
    std::vector<ChampCalendar> cal;
    for (const char* key : {"T1", "T2", "T1", "T2", "T1"}) cal.emplace_back(key);
    return Campeonato(ia, cal, "CatA", 1);
  }

  // The standings on screen: one "place|name|points" line per row.
  std::vector<std::string> Filas() const {
    std::vector<std::string> out;
    for (int i = 0; i < lista->holdPosiciones->childCount(); ++i) {
      Transform* f = lista->holdPosiciones->GetChild(i);
      std::string s;
      for (int j = 0; j < 3; ++j) s += (j ? "|" : "") + f->GetChild(j)->gameObject->GetComponent<UIText>()->text;
      out.push_back(s);
    }
    return out;
  }

  // Null until Armar runs.
  ListaCampeonato* lista = nullptr;
};

TEST_F(ListaCampeonatoTest, ANewChampionshipShowsTheFirstDateAndTrackWithThePlayerLast) {
  ASSERT_TRUE(Nuevo().Guardar());
  Armar();
  Frames(1);
  ASSERT_NE(lista->getChamp(), nullptr);
  EXPECT_EQ(lista->txtFechas->text, "Fecha 1/5");
  EXPECT_EQ(lista->txtCircuitoProximo->text, "Pista Uno");
  ASSERT_NE(lista->imgCircuitoProximo->texture, nullptr);
  EXPECT_EQ(lista->imgCircuitoProximo->texture->name, "Imagenes/Circuitos/T1");
  // All four entries have 0 points, and a tie keeps the entry order, so the player, entered last,
  // is fourth.
  EXPECT_EQ(lista->txtPosicion->text, "Posición actual: 4");
  EXPECT_EQ(lista->txtCategoria->text, "Copa A");
  EXPECT_EQ(lista->txtAuto->text, "Auto #12");
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1|Ana|0 puntos", "2|Beto|0 puntos", "3|Caro|0 puntos",
                                               "4|Lucía|0 puntos"}));
}

TEST_F(ListaCampeonatoTest, StandingsFollowTheRankingAndTheNextTrackTheRaceCount) {
  Campeonato c = Nuevo();
  c.puntos[0].puntosActuales = 12.5f;  // A1
  c.puntos[1].puntosActuales = 25;     // A2
  c.puntos[3].puntosActuales = 25;     // the player, level with A2
  c.carrerasActuales = 2;
  ASSERT_TRUE(c.Guardar());
  Armar();
  // A picture set beforehand shows that the first load replaces it when the track has a map: two
  // races run means calendar entry 2, which is T1.
  lista->imgCircuitoProximo->texture = Texture::Create("anterior", 1, 1);
  Frames(1);
  EXPECT_EQ(lista->txtFechas->text, "Fecha 3/5");
  c.carrerasActuales = 1;  // T2 has no map picture: the previous one stays
  ASSERT_TRUE(c.Guardar());
  // Reloads without a frame; the checks below see the result of this call alone.
  lista->CargarBD();
  EXPECT_EQ(lista->txtFechas->text, "Fecha 2/5");
  EXPECT_EQ(lista->txtCircuitoProximo->text, "Pista Dos");
  EXPECT_EQ(lista->imgCircuitoProximo->texture->name, "Imagenes/Circuitos/T1");
  // A2 and the player tie at 25. A2 is entry 1 and the player entry 3, so A2 stays ahead and the
  // player is second, above A1 with 12.5. Points show a decimal part only when there is one.
  EXPECT_EQ(lista->txtPosicion->text, "Posición actual: 2");
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1|Beto|25 puntos", "2|Lucía|25 puntos", "3|Ana|12.5 puntos",
                                               "4|Caro|0 puntos"}));
}

TEST_F(ListaCampeonatoTest, AFinishedChampionshipShowsTheFinishedPicture) {
  Campeonato c = Nuevo();
  // All five dates are run, so there is no calendar entry 5 to show as the next track; its name
  // must come out empty.
  c.carrerasActuales = 5;
  c.terminado = 1;
  ASSERT_TRUE(c.Guardar());
  Armar();
  Frames(1);
  EXPECT_EQ(lista->txtFechas->text, "Campeonato terminado");
  EXPECT_EQ(lista->txtCircuitoProximo->text, "");
  // Compares pointers: the panel must show the very texture it was given.
  EXPECT_EQ(lista->imgCircuitoProximo->texture, lista->banderitaFinalizado);
}

TEST_F(ListaCampeonatoTest, ReloadingLeavesExactlyOneRowObjectPerStandingsRow) {
  ASSERT_TRUE(Nuevo().Guardar());
  Armar();
  Frames(1);
  // Counted after the first load, so it already includes four rows. Rows that pile up on reload
  // would raise the later count.
  const size_t objetos = Engine::Get().scene().objects().size();
  for (int i = 0; i < 3; ++i) {
    lista->CargarBD();
    EXPECT_EQ(lista->holdPosiciones->childCount(), 4);  // at once, not only after the frame
  }
  // Lets the removal of the old row objects finish before the whole scene is counted against the
  // first figure.
  Frames(2);
  EXPECT_EQ(lista->holdPosiciones->childCount(), 4);
  EXPECT_EQ(Engine::Get().scene().objects().size(), objetos);  // the old rows are gone
  EXPECT_EQ(Filas().back(), "4|Lucía|0 puntos");
}

TEST_F(ListaCampeonatoTest, NoFileOrADamagedOneLoadsNothingAndLeavesTheScreenAsItWas) {
  Armar();
  Frames(1);
  EXPECT_EQ(lista->getChamp(), nullptr);
  EXPECT_EQ(lista->txtFechas->text, "sin tocar");

  ASSERT_TRUE(Nuevo().Guardar());
  lista->CargarBD();
  ASSERT_NE(lista->getChamp(), nullptr);
  const std::string bueno = Files::ReadAll(Campeonato::Ruta()).value();
  // Cutting the last nine bytes takes the closing brace of the JSON object with it, so the text
  // can't be parsed.
  const std::string cortado = bueno.substr(0, bueno.size() - 9);
  ASSERT_TRUE(Files::WriteAll(Campeonato::Ruta(), cortado));
  // Starts capturing here so that the count covers just the load of the damaged file.
  LogCapture log;
  lista->CargarBD();
  EXPECT_EQ(lista->getChamp(), nullptr);  // the earlier championship is forgotten too
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(lista->txtFechas->text, "Fecha 1/5");  // the screen keeps what it showed
  EXPECT_EQ(lista->holdPosiciones->childCount(), 4);
  EXPECT_EQ(Files::ReadAll(Campeonato::Ruta()).value(), cortado);  // a reader never rewrites it
}

TEST_F(ListaCampeonatoTest, NamesTheCataloguesDoNotHoldShowWhatTheyCan) {
  // An unknown track, an unknown entry, a car index past the list, and a
  // race count past the calendar it holds.
  ASSERT_TRUE(Files::WriteAll(Campeonato::Ruta(),
                              R"({"puntos":[{"idPiloto":"ZZ9","puntosActuales":3},{"idPiloto":"IDPlayer"}],)"
                              R"("carrerasActuales":0,"carrerasTotales":3,"idCategoria":"CatA","idAuto":99,)"
                              R"("calendario":[{"idCircuito":"Nada"}]})"));
  Armar();
  Frames(1);
  ASSERT_NE(lista->getChamp(), nullptr);
  // The total comes from carrerasTotales, 3, not from the calendar, which holds one entry.
  EXPECT_EQ(lista->txtFechas->text, "Fecha 1/3");
  EXPECT_EQ(lista->txtCircuitoProximo->text, "");
  EXPECT_EQ(lista->txtAuto->text, "");
  // An id that matches no car is shown as it is, while "IDPlayer" takes the stored player name.
  // The player's points are absent from the file and read as 0.
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1|ZZ9|3 puntos", "2|Lucía|0 puntos"}));

  // Works on a copy, so the changes reach the panel through the file and not through the object it
  // holds.
  Campeonato c = *lista->getChamp();
  c.carrerasActuales = 2;  // the calendar holds one race only
  c.idAuto = -1;
  c.idCategoria = "CatZ";  // no such category, no such car list
  ASSERT_TRUE(c.Guardar());
  LogCapture log;
  lista->CargarBD();
  // Race count 2 gives date 3 even though calendar index 2 doesn't exist; just the track name is
  // left empty.
  EXPECT_EQ(lista->txtFechas->text, "Fecha 3/3");
  EXPECT_EQ(lista->txtCircuitoProximo->text, "");
  EXPECT_EQ(lista->txtCategoria->text, "");
  EXPECT_EQ(lista->txtAuto->text, "");
  EXPECT_EQ(Filas(), (std::vector<std::string>{"1|ZZ9|3 puntos", "2|Lucía|0 puntos"}));
  EXPECT_EQ(log.lines().size(), 1u);  // the missing car list
}

}  // namespace
