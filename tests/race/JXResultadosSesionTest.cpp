#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ai/IAIdentidad.h"
#include "career/Campeonato.h"
#include "data/Claves.h"
#include "data/RecursosFixture.h"
#include "hud/JXHUD.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/LogCapture.h"
#include "platform/Random.h"
#include "race/JXResultados.h"
#include "race/ManagerSesionORLU.h"

namespace {
constexpr float kSin = 1e13f;  // an identity's "no time"

// The classification and the session sequencer on the manager object of a
// race scene named "Valdemora", with the category's reference times and the
// track's lap records written by each test.
class ResultadosSesion : public RecursosFixture {
 protected:
  void SetUp() override {
    RecursosFixture::SetUp();
    Log::SetQuiet(true);
    Escribir("Json/Tiempos referencia/QX2023",
             R"({"tiempos":[{"circuito":"Toay","tiempoDificultadBaja":100,"tiempoDificultadAlta":90},)"
             R"({"circuito":"Valdemora","tiempoDificultadBaja":80,"tiempoDificultadAlta":70}]})");
  }
  void TearDown() override {
    Log::SetQuiet(false);
    RecursosFixture::TearDown();
  }

  // A fresh race scene of the track with the manager object; the cars are
  // added with Auto and everything starts at the next frame.
  void Escena(int modo) {
    Engine::Get().Reset();
    Engine::Get().ReplaceScene("Valdemora");
    Claves::Sesion.Guardar(modo);
    GameObject* manager = GameObject::Create("ManagerPista");
    manager->tag = "ManagerPista";
    res = manager->AddComponent<JXResultados>();
    sesion = manager->AddComponent<ManagerSesionORLU>();
    autos.clear();
  }
  IAIdentidad* Auto(const std::string& id) {
    auto* ident = GameObject::Create("Auto" + id)->AddComponent<IAIdentidad>();
    ident->CargarIdentidad("Marca", id == "Jugador" ? "Ana" : "Piloto " + id, "N" + id, id, "Modelo");
    autos.push_back(ident);
    return ident;
  }
  void Sesion(TipoSesion s, int vueltas) {
    sesion->sesionActual = s;
    sesion->vueltasObjetivo = vueltas;
  }
  // Every car of the list completes the laps, in that finishing order; the
  // session-end check runs on the next frame.
  void Llegada(const std::vector<std::string>& orden, int vueltas) {
    for (const std::string& id : orden)
      for (IAIdentidad* a : autos)
        if (a->GetID() == id) a->InfoVuelta(vueltas, 80.0f, 79.0f, 0);
    Frames(1);
  }
  static std::vector<std::string> Ids(const std::vector<AutoResultado>& filas) {
    std::vector<std::string> out;
    for (const AutoResultado& f : filas) out.push_back(f.id);
    return out;
  }
  int Dinero() const { return Claves::ComprasJugadorDinero.Leer(); }

  JXResultados* res = nullptr;
  ManagerSesionORLU* sesion = nullptr;
  std::vector<IAIdentidad*> autos;
};

TEST_F(ResultadosSesion, QualifyingDrawsEveryOtherCarFromTheTracksReferenceTimesAndTheDifficulty) {
  Claves::IDCircuitoKey.Guardar("Toay");  // another picker's key: the scene's own track counts
  Escena(1);
  Auto("A");
  Auto("B");
  Auto("C");  // stays in its pit box and never reports
  IAIdentidad* jugador = Auto("Jugador");
  Frames(1);
  // Before any report every car is in the running order already.
  EXPECT_EQ(res->getCantAutos(), 4);
  EXPECT_EQ(res->getPosicion(), 4);
  EXPECT_NEAR(res->coefDificultadIA, 40.0f / 70.0f, 1e-6f);
  Sesion(TipoSesion::Clasificacion, 1);
  autos[0]->InfoVuelta(0, kSin, kSin, 1);  // an AI car's running on track does not count
  jugador->InfoVuelta(1, 74.3f, 74.3f, 0);

  const float referencia = 80.0f - 10.0f * (40.0f / 70.0f);  // about 74.29 s
  Random::InitState(99);
  const float r[3] = {Random::Range(-0.5f, 1.0f), Random::Range(-0.5f, 1.0f), Random::Range(-0.5f, 1.0f)};
  Random::InitState(99);
  Frames(1);

  ASSERT_TRUE(res->CarreraTerminada());
  const std::vector<AutoResultado>& q = res->getAutosQualy();
  ASSERT_EQ(q.size(), 4u);
  std::vector<std::pair<float, std::string>> esperado = {
      {r[0] + referencia, "A"}, {r[1] + referencia, "B"}, {r[2] + referencia, "C"}, {74.3f, "Jugador"}};
  std::stable_sort(esperado.begin(), esperado.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < q.size(); ++i) {
    EXPECT_EQ(q[i].id, esperado[i].second);
    EXPECT_FLOAT_EQ(q[i].mejorTiempo, esperado[i].first);
    if (q[i].id != "Jugador") {
      EXPECT_GE(q[i].mejorTiempo, referencia - 0.5f - 1e-4f);
      EXPECT_LE(q[i].mejorTiempo, referencia + 1.0f + 1e-4f);
    }
  }
  // The frozen result is the list the results screen gets, and the sequencer knows the player's place.
  ASSERT_NE(res->getResultadoSesion(), nullptr);
  EXPECT_EQ(res->getResultadoSesion()->sesion, TipoSesion::Clasificacion);
  EXPECT_EQ(Ids(res->getResultadoSesion()->filas), Ids(q));
  int p = 0;
  for (size_t i = 0; i < q.size(); ++i)
    if (q[i].id == "Jugador") p = static_cast<int>(i) + 1;
  EXPECT_EQ(sesion->posicionJugador, p);
}

TEST_F(ResultadosSesion, APlayerWithoutAValidLapQualifiesLast) {
  Escena(1);
  Auto("A");
  IAIdentidad* jugador = Auto("Jugador");
  Frames(1);
  Sesion(TipoSesion::Clasificacion, 1);
  jugador->InfoVuelta(1, 1e12f, 1e12f, 0);
  Frames(1);
  EXPECT_EQ(Ids(res->getAutosQualy()), (std::vector<std::string>{"A", "Jugador"}));
  EXPECT_EQ(sesion->posicionJugador, 2);
}

TEST_F(ResultadosSesion, WithoutTheTracksReferenceTimesOtherCarsQualifyWithoutATime) {
  Escribir("Json/Tiempos referencia/QX2023", R"({"tiempos":[{"circuito":"Toay","tiempoDificultadBaja":100,"tiempoDificultadAlta":90}]})");
  LogCapture log;
  Escena(1);
  Auto("A");
  IAIdentidad* jugador = Auto("Jugador");
  Frames(1);
  EXPECT_EQ(log.Count("Sin tiempos de referencia para Valdemora"), 1);
  Sesion(TipoSesion::Clasificacion, 1);
  jugador->InfoVuelta(1, 90.0f, 90.0f, 0);
  Frames(1);
  ASSERT_EQ(Ids(res->getAutosQualy()), (std::vector<std::string>{"Jugador", "A"}));
  EXPECT_FLOAT_EQ(res->getAutosQualy()[1].mejorTiempo, kSin);
}

TEST_F(ResultadosSesion, PrizesArePaidFromTheResultFrozenWhenTheSessionEndedAndOnlyOnce) {
  Escena(1);
  IAIdentidad* a = Auto("A");
  IAIdentidad* b = Auto("B");
  Auto("Jugador");
  Frames(1);
  Sesion(TipoSesion::Serie, 2);
  b->InfoVuelta(1, 80.0f, 80.0f, 2);
  Llegada({"Jugador", "A"}, 2);
  ASSERT_TRUE(res->CarreraTerminada());
  EXPECT_EQ(sesion->posicionJugador, 1);
  ASSERT_NE(res->getResultadoSesion(), nullptr);
  const std::vector<std::string> congelado = {"Jugador", "A", "B"};
  EXPECT_EQ(Ids(res->getResultadoSesion()->filas), congelado);
  // Behind the results screen the cars run on: B finishes its lap and passes
  // sector 1 of its in-lap, A too; live, the player is now third.
  b->InfoVuelta(2, 80.0f, 80.0f, 0);
  b->InfoVuelta(2, 80.0f, 80.0f, 1);
  a->InfoVuelta(2, 80.0f, 80.0f, 1);
  Frames(30);
  EXPECT_EQ(res->getResultadoRace(), 3);
  EXPECT_EQ(Ids(res->getResultadoSesion()->filas), congelado);
  EXPECT_EQ(res->getSesionesTerminadas().size(), 1u);  // handed over once
  // The win pays the winner's prize, once, however often the exit is pressed.
  res->AbandonoSesion();
  res->AbandonoSesion();
  EXPECT_EQ(Dinero(), 500 + 1500);
}

TEST_F(ResultadosSesion, ANewSessionStartsWithoutAResultAndEveryCarSeededKeepsItsRow) {
  Escena(1);
  Auto("A");
  Auto("B");
  Auto("Jugador");
  Frames(1);
  Sesion(TipoSesion::Serie, 1);
  Llegada({"Jugador"}, 1);
  ASSERT_NE(res->getResultadoSesion(), nullptr);
  // The track manager moves on to the final and re-grids in the heat's order.
  sesion->SesionFinal();
  sesion->vueltasObjetivo = 1;
  res->ReiniciarResultados();
  EXPECT_EQ(res->getResultadoSesion(), nullptr);
  for (const char* id : {"B", "Jugador", "A"})
    for (IAIdentidad* x : autos)
      if (x->GetID() == id) {
        x->IdentidadStart();
        res->SembrarAuto(*x);
      }
  EXPECT_EQ(res->getPosicion(), 2);
  EXPECT_EQ(res->getCantAutos(), 3);
  Frames(1);
  EXPECT_FALSE(res->CarreraTerminada());
  // A car that never reports in the final still has its row in the result.
  Llegada({"Jugador", "A"}, 1);
  ASSERT_NE(res->getResultadoSesion(), nullptr);
  EXPECT_EQ(res->getResultadoSesion()->sesion, TipoSesion::Final);
  EXPECT_EQ(Ids(res->getResultadoSesion()->filas), (std::vector<std::string>{"Jugador", "A", "B"}));
  EXPECT_EQ(res->getSesionesTerminadas().size(), 2u);
}

// The prize of each game mode, for the player's finishing place or laps.
struct CasoPremio {
  const char* nombre;
  int modo;            // stored game mode
  TipoSesion sesion;   // session being run
  int puesto;          // player's finishing place among five cars (race), or 0
  int vueltas;         // laps the player completed
  int objetivo;        // the session's lap target
  int premio;          // money added
};
void PrintTo(const CasoPremio& c, std::ostream* os) { *os << c.nombre; }

class PremioPorModo : public ResultadosSesion, public ::testing::WithParamInterface<CasoPremio> {};

TEST_P(PremioPorModo, PaysTheModesPrize) {
  const CasoPremio& c = GetParam();
  Escena(c.modo);
  std::vector<std::string> orden = {"A", "B", "C", "D"};
  for (const std::string& id : orden) Auto(id);
  IAIdentidad* jugador = Auto("Jugador");
  Frames(1);
  Sesion(c.sesion, c.objetivo);
  if (c.puesto > 0) {
    orden.insert(orden.begin() + (c.puesto - 1), "Jugador");
    for (const std::string& id : orden)
      for (IAIdentidad* a : autos)
        if (a->GetID() == id) a->InfoVuelta(id == "Jugador" ? c.vueltas : c.objetivo, 80.0f, 79.0f, 0);
  } else {
    jugador->InfoVuelta(c.vueltas, 80.0f, 79.0f, 0);
  }
  Frames(1);
  res->AbandonoSesion();
  EXPECT_EQ(Dinero(), 500 + c.premio);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PremioPorModo,
    ::testing::Values(CasoPremio{"PracticeThreeLaps", 0, TipoSesion::Practica, 0, 3, 0, 0},
                      CasoPremio{"PracticeFourLaps", 0, TipoSesion::Practica, 0, 4, 0, 500},
                      CasoPremio{"RaceWon", 1, TipoSesion::Final, 1, 3, 3, 1500},
                      CasoPremio{"RaceSecond", 1, TipoSesion::Final, 2, 3, 3, 1000},
                      CasoPremio{"RaceThird", 1, TipoSesion::Final, 3, 3, 3, 1000},
                      CasoPremio{"RaceFourth", 1, TipoSesion::Final, 4, 3, 3, 500},
                      CasoPremio{"RaceLast", 1, TipoSesion::Final, 5, 3, 3, 500},
                      CasoPremio{"RaceLeftBeforeTheEnd", 1, TipoSesion::Final, 1, 2, 3, 0},
                      CasoPremio{"RaceLeftAfterAFinishedHeat", 1, TipoSesion::Serie, 2, 2, 2, 1000},
                      CasoPremio{"RaceInPractice", 1, TipoSesion::Practica, 1, 9, 0, 0},
                      CasoPremio{"UnknownMode", 7, TipoSesion::Final, 1, 3, 3, 0}),
    [](const ::testing::TestParamInfo<CasoPremio>& i) { return std::string(i.param.nombre); });

// Time attack: the player's best lap ranked among the track's lap records.
struct CasoContrarreloj {
  const char* nombre;
  std::vector<float> records;  // the track's lap records, s
  float mejor;                 // the player's best lap, s (1e12: no valid lap)
  int vueltas;                 // laps the player completed
  int premio;
};
void PrintTo(const CasoContrarreloj& c, std::ostream* os) { *os << c.nombre; }

class PremioContrarreloj : public ResultadosSesion, public ::testing::WithParamInterface<CasoContrarreloj> {};

TEST_P(PremioContrarreloj, RanksTheBestLapAgainstTheRecords) {
  const CasoContrarreloj& c = GetParam();
  std::string texto = R"({"clasificacion":[)";
  for (size_t i = 0; i < c.records.size(); ++i)
    texto += (i ? "," : "") + std::string(R"({"tiempo":)") + std::to_string(c.records[i]) + R"(,"id":"VORNameR)" +
             std::to_string(i) + "\"}";
  Escribir("Json/Resultados reales/Valdemora", texto + "]}");
  Escena(2);
  IAIdentidad* jugador = Auto("Jugador");
  Frames(1);
  jugador->InfoVuelta(c.vueltas, c.mejor, c.mejor, 0);
  res->AbandonoSesion();
  EXPECT_EQ(Dinero(), 500 + c.premio);
  EXPECT_FLOAT_EQ(res->bestTiempoJugador, c.mejor);
}

const std::vector<float> kCinco = {73.0f, 70.0f, 72.0f, 74.0f, 71.0f};
INSTANTIATE_TEST_SUITE_P(
    Casos, PremioContrarreloj,
    ::testing::Values(CasoContrarreloj{"FasterThanEveryRecord", kCinco, 69.0f, 1, 1500},
                      CasoContrarreloj{"TiedWithTheFastestLosesTheTie", kCinco, 70.0f, 1, 1000},
                      CasoContrarreloj{"Fifth", kCinco, 73.5f, 1, 1000},
                      CasoContrarreloj{"TiedWithTheFifthIsSixth", kCinco, 74.0f, 3, 0},
                      CasoContrarreloj{"SlowerThanFiveRecordsWithFourLaps", kCinco, 80.0f, 4, 500},
                      CasoContrarreloj{"SlowerThanFiveRecordsWithThreeLaps", kCinco, 80.0f, 3, 0},
                      // No valid lap is no lap: it is not ranked above two records.
                      CasoContrarreloj{"NoValidLapAgainstTwoRecords", {70.0f, 71.0f}, 1e12f, 2, 0},
                      CasoContrarreloj{"NoValidLapWithFourLaps", {70.0f, 71.0f}, 1e12f, 4, 500},
                      CasoContrarreloj{"NoRecordsAtAll", {}, 75.0f, 1, 1500}),
    [](const ::testing::TestParamInfo<CasoContrarreloj>& i) { return std::string(i.param.nombre); });

TEST_F(ResultadosSesion, TimeAttackWithoutTheTracksRecordsPaysNothingAndSaysWhy) {
  Escena(2);
  IAIdentidad* jugador = Auto("Jugador");
  Frames(1);
  jugador->InfoVuelta(5, 60.0f, 60.0f, 0);
  LogCapture log;
  res->AbandonoSesion();
  EXPECT_EQ(Dinero(), 500);
  EXPECT_EQ(log.Count("Resultados reales/Valdemora"), 1);
}

// A championship of five races: the player ties the leader on points and,
// stored last, ranks second.
class ResultadosCampeonato : public ResultadosSesion {
 protected:
  void Crear() {
    Campeonato c({ChampPuntaje("A"), ChampPuntaje("B"), ChampPuntaje("Fantasma")},
                 {ChampCalendar("Valdemora"), ChampCalendar("Toay"), ChampCalendar("Valdemora"), ChampCalendar("Toay"),
                  ChampCalendar("Valdemora")},
                 "QX2023", 0);
    ASSERT_TRUE(c.Guardar());
  }
  // One championship race to its end, left through the exit (twice).
  void Carrera(const std::vector<std::string>& orden) {
    Escena(3);
    Auto("A");
    Auto("B");
    Auto("Jugador");
    Frames(1);
    Sesion(TipoSesion::Final, 3);
    Llegada(orden, 3);
    res->AbandonoSesion();
    res->AbandonoSesion();
  }
  static std::string Archivo() {
    std::ifstream f(Campeonato::Ruta(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(ResultadosCampeonato, FiveRacesEndWithThePlayerTiedForFirstRankedSecond) {
  Crear();
  const std::vector<std::vector<std::string>> carreras = {{"Jugador", "B", "A"}, {"Jugador", "A", "B"},
                                                          {"A", "B", "Jugador"}, {"A", "B", "Jugador"},
                                                          {"B", "Jugador", "A"}};
  LogCapture log;
  for (size_t i = 0; i < carreras.size(); ++i) {
    Carrera(carreras[i]);
    std::optional<Campeonato> c = Campeonato::Cargar();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->carrerasActuales, static_cast<int>(i) + 1);  // a double exit moves the calendar once
    EXPECT_EQ(c->terminado, i + 1 == carreras.size() ? 1 : 0);
    if (i + 1 < carreras.size()) {
      EXPECT_EQ(Dinero(), 500);  // paid only at the end
    }
  }
  EXPECT_EQ(log.Count("Auto no encontrado"), 5);  // the entry that never raced, once a race
  std::optional<Campeonato> c = Campeonato::Cargar();
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->puntos[0].puntosActuales, 106.0f);  // A
  EXPECT_FLOAT_EQ(c->puntos[1].puntosActuales, 103.0f);  // B
  EXPECT_FLOAT_EQ(c->puntos[2].puntosActuales, 0.0f);    // never raced
  EXPECT_FLOAT_EQ(c->puntos[3].puntosActuales, 106.0f);  // the player, level with A
  EXPECT_EQ(Campeonato::GetPosicion(c->puntos), 2);
  EXPECT_EQ(Dinero(), 500 + 3000);

  // A finished championship scores no further race and pays nothing more.
  const std::string antes = Archivo();
  log.Clear();
  Carrera({"Jugador", "A", "B"});
  EXPECT_EQ(Archivo(), antes);
  EXPECT_EQ(Dinero(), 500 + 3000);
  EXPECT_EQ(log.Count("ya está terminado"), 1);
}

TEST_F(ResultadosCampeonato, AMissingOrDamagedFileScoresNothingAndWritesNothing) {
  LogCapture log;
  Carrera({"Jugador", "A", "B"});
  EXPECT_FALSE(std::filesystem::exists(Campeonato::Ruta()));
  EXPECT_EQ(log.Count("sin campeonato guardado"), 1);
  const std::string danado = R"({"puntos":[{"idPiloto":"A","puntosActuales":)";
  std::ofstream(Campeonato::Ruta(), std::ios::binary) << danado;
  log.Clear();
  Carrera({"Jugador", "A", "B"});
  EXPECT_EQ(Archivo(), danado);
  EXPECT_EQ(log.Count("Campeonato dañado"), 2);  // read at the scene's start and at the exit
  EXPECT_EQ(Dinero(), 500);
}

TEST_F(ResultadosCampeonato, AResultWithoutThePlayerScoresNothing) {
  Crear();
  const std::string antes = Archivo();
  Escena(3);
  Auto("A");
  Auto("Jugador");
  Frames(1);
  res->sesionesTerminadas.push_back({TipoSesion::Final, {AutoResultado("M", "P", "NA", "A", "Q", 3, 0, 1, 1, 0)}});
  res->sesionCongelada = 0;
  LogCapture log;
  EXPECT_EQ(res->ActualizarCampeonato(), 0);
  EXPECT_EQ(log.Count("El jugador no está en la clasificación"), 1);
  EXPECT_EQ(Archivo(), antes);
}

}  // namespace

namespace {
TEST_F(ResultadosSesion, TheFrozenResultGoesToTheHudsResultsScreenOfItsSession) {
  Escena(1);
  Auto("A");
  IAIdentidad* jugador = Auto("Jugador");
  jugador->gameObject->tag = "AutoPlayer";
  auto* hud = jugador->gameObject->AddComponent<JXHUD>();
  GameObject* pantallas[3] = {GameObject::Create("Qualy"), GameObject::Create("Serie"), GameObject::Create("Final")};
  for (GameObject* p : pantallas) p->SetActive(false);
  hud->hudQualyTerminada = pantallas[0];
  hud->hudSerieTerminada = pantallas[1];
  hud->hudFinalTerminada = pantallas[2];
  Frames(2);
  EXPECT_EQ(res->autoHUD, hud);
  Sesion(TipoSesion::Serie, 1);
  Llegada({"A", "Jugador"}, 1);
  EXPECT_FALSE(pantallas[0]->activeSelf());
  EXPECT_TRUE(pantallas[1]->activeSelf());
  EXPECT_FALSE(pantallas[2]->activeSelf());
  EXPECT_EQ(sesion->posicionJugador, 2);
}
}  // namespace
