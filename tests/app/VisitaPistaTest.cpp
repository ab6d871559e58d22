#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CorrerJuego.h"
#include "TestFolders.h"
#include "career/Campeonato.h"
#include "data/MejorTiempo.h"
#include "platform/Files.h"
#include "platform/JsonMapper.h"
#include "platform/JsonValue.h"
#include "platform/Prefs.h"

// Whole visits to a track through the command line, as a player makes
// them: the bot drives, the HUD's buttons move the weekend on and leave,
// and the game's own code pays. Short runs: one or two laps a session, one
// physics step a frame.
namespace {

struct Visita {
  int code = -1;
  JsonValue json;   // the summary
  std::string out;  // stdout as printed
};

Visita Correr(const std::string& datos, const std::string& args) {
  GameRun r = RunGame("--headless --semilla 5 --paso 0.02 --datos " + datos + " " + args, {}, true);
  Visita v;
  v.code = r.code;
  v.out = r.out;
  std::string error;
  JsonValue::Parse(r.out, v.json, error);
  return v;
}

const JsonValue& M(const JsonValue& o, const char* k) {
  static const JsonValue nada;
  const JsonValue* m = o.Member(k);
  return m ? *m : nada;
}

std::vector<std::string> Tipos(const JsonValue& resumen) {
  std::vector<std::string> t;
  for (const JsonValue& s : M(resumen, "sesiones").items) t.push_back(M(s, "tipo").text);
  return t;
}

// The prize a race pays by the player's final position.
int PremioCarrera(long long posicion) { return posicion == 1 ? 1500 : posicion <= 3 ? 1000 : 500; }

TEST(VisitaPista, PracticePaysOnlyFromTheFourthLap) {
  const struct {
    int vueltas;
    int premio;
  } casos[] = {{3, 0}, {4, 500}};
  for (const auto& c : casos) {
    const std::string datos = TestFolders::Fresh("practica" + std::to_string(c.vueltas));
    Visita v = Correr(datos, "--modo practica --vueltas-practica " + std::to_string(c.vueltas));
    ASSERT_EQ(v.code, 0) << v.out;
    EXPECT_EQ(M(v.json, "modo").text, "practica");
    EXPECT_EQ(Tipos(v.json), std::vector<std::string>{"Practica"});
    const JsonValue& s = M(v.json, "sesiones").items.at(0);
    EXPECT_EQ(M(s, "posicionJugador").integer, 1);
    const JsonValue& fila = M(s, "clasificacion").items.at(0);
    EXPECT_EQ(M(fila, "id").text, "Jugador");
    EXPECT_GE(M(fila, "vueltas").integer, c.vueltas);
    EXPECT_TRUE(M(fila, "mejorTiempo").isNumber()) << v.out;  // the bot's laps are valid laps
    EXPECT_EQ(M(v.json, "premio").integer, c.premio) << c.vueltas;
    EXPECT_EQ(M(v.json, "dineroDespues").integer - M(v.json, "dineroAntes").integer, c.premio);
    EXPECT_EQ(M(v.json, "gomas").integer, 2);  // a headless run spends no tyre set
    EXPECT_EQ(M(v.json, "campeonato").type, JsonValue::Type::Null);
  }
}

TEST(VisitaPista, AFullWeekendRunsQualifyingHeatAndFinalAndPaysByTheFinal) {
  const std::string datos = TestFolders::Fresh("fin-de-semana");
  Visita v = Correr(datos, "--modo carrera --tipo-carrera completa --vueltas 2 --autos 0");
  ASSERT_EQ(v.code, 0) << v.out;
  ASSERT_EQ(Tipos(v.json), (std::vector<std::string>{"Clasificacion", "Serie", "Final"}));
  const auto& sesiones = M(v.json, "sesiones").items;
  EXPECT_EQ(M(sesiones[0], "vueltasObjetivo").integer, 1);  // one flying lap
  EXPECT_EQ(M(sesiones[1], "vueltasObjetivo").integer, 1);  // half the final, rounded up
  EXPECT_EQ(M(sesiones[2], "vueltasObjetivo").integer, 2);
  EXPECT_EQ(M(v.json, "autos").integer, 11);
  for (const JsonValue& s : sesiones) EXPECT_EQ(M(s, "clasificacion").items.size(), 11u) << M(s, "tipo").text;
  // Qualifying starts from the boxes; the heat lines up in qualifying order, the final in heat order.
  EXPECT_EQ(M(sesiones[0], "parrilla").type, JsonValue::Type::Null);
  auto ids = [](const JsonValue& lista, const char* miembro) {
    std::vector<std::string> v;
    for (const JsonValue& x : lista.items) v.push_back(miembro ? M(x, miembro).text : x.text);
    return v;
  };
  EXPECT_EQ(ids(M(sesiones[1], "parrilla"), nullptr), ids(M(sesiones[0], "clasificacion"), "id"));
  EXPECT_EQ(ids(M(sesiones[2], "parrilla"), nullptr), ids(M(sesiones[1], "clasificacion"), "id"));
  const long long final = M(sesiones[2], "posicionJugador").integer;
  ASSERT_GE(final, 1);
  EXPECT_EQ(M(v.json, "premio").integer, PremioCarrera(final));
  EXPECT_EQ(M(v.json, "gomas").integer, 2);
  // The stored options are the menu's: a second run on the folder plays on with them.
  Prefs::Open(datos + "/preferencias.db");
  EXPECT_EQ(Prefs::GetInt("Sesion", -1), 1);
  EXPECT_EQ(Prefs::GetInt("OpcionesVueltas", -1), 2);
  EXPECT_EQ(Prefs::GetInt("ComprasJugadorDinero", -1), 500 + PremioCarrera(final));
  Prefs::Close();
}

TEST(VisitaPista, AFinalOnlyRaceIsOneSession) {
  Visita v = Correr(TestFolders::Fresh("final"), "--modo carrera --tipo-carrera final --vueltas 1 --autos 0");
  ASSERT_EQ(v.code, 0) << v.out;
  ASSERT_EQ(Tipos(v.json), std::vector<std::string>{"Final"});
  const JsonValue& s = M(v.json, "sesiones").items[0];
  EXPECT_EQ(M(s, "vueltasObjetivo").integer, 1);
  EXPECT_EQ(M(v.json, "premio").integer, PremioCarrera(M(s, "posicionJugador").integer));
}

// Time attack writes the best-lap file when the track has none or a slower
// one, and keeps a faster one.
TEST(VisitaPista, TimeAttackWritesKeepsOrReplacesTheBestLapFile) {
  const struct {
    const char* que;
    float antes;   // the file's time before the run; 0: no file
    bool reemplaza;
  } casos[] = {{"sin-archivo", 0.0f, true}, {"una-vuelta-mas-lenta", 500.0f, true}, {"una-mas-rapida", 20.0f, false}};
  for (const auto& c : casos) {
    const std::string datos = TestFolders::Fresh(std::string("contrarreloj-") + c.que);
    const std::string ruta = datos + "/TiemposToay.txt";
    if (c.antes > 0.0f) {
      ASSERT_TRUE(Files::WriteAll(ruta, Json::ToText(MejorTiempo(c.antes, "Toay"))));
    }
    Visita v = Correr(datos, "--modo contrarreloj --vueltas-practica 2");
    ASSERT_EQ(v.code, 0) << c.que << v.out;
    const JsonValue& fila = M(M(v.json, "sesiones").items.at(0), "clasificacion").items.at(0);
    ASSERT_TRUE(M(fila, "mejorTiempo").isNumber()) << c.que;
    MejorTiempo guardado;
    ASSERT_TRUE(Json::FromText(Files::ReadAll(ruta).value_or(""), guardado)) << c.que;
    EXPECT_EQ(guardado.circuito, "Toay");
    if (c.reemplaza)
      EXPECT_FLOAT_EQ(guardado.mejorTiempo, static_cast<float>(M(fila, "mejorTiempo").number)) << c.que;
    else
      EXPECT_FLOAT_EQ(guardado.mejorTiempo, c.antes) << c.que;
  }
}

TEST(VisitaPista, AChampionshipRaceScoresItsPointsAndMovesTheCounterOn) {
  const std::string datos = TestFolders::Fresh("campeonato");
  Visita v = Correr(datos, "--modo campeonato --campeonato-nuevo --vueltas 1 --autos 0");
  ASSERT_EQ(v.code, 0) << v.out;
  EXPECT_EQ(Tipos(v.json), (std::vector<std::string>{"Clasificacion", "Serie", "Final"}));
  const JsonValue& c = M(v.json, "campeonato");
  ASSERT_EQ(c.type, JsonValue::Type::Object) << v.out;
  EXPECT_EQ(M(c, "carrerasActuales").integer, 1);
  EXPECT_EQ(M(c, "terminado").integer, 0);
  EXPECT_EQ(M(c, "puntos").items.size(), 10u);  // 9 AI entries for option 0, and the player
  double total = 0;
  for (const JsonValue& f : M(c, "puntos").items) total += M(f, "puntosActuales").number;
  EXPECT_GT(total, 0.0);
  const std::string primera = M(M(c, "calendario").items.at(0), "idCircuito").text;
  EXPECT_EQ(M(v.json, "pista").text, primera);

}

// The fifth race of a championship: the counter reaches the calendar's end,
// the championship is finished and pays its end prize, and cannot be raced on.
TEST(VisitaPista, TheLastChampionshipRaceEndsItWithTheEndPrize) {
  const std::string datos = TestFolders::Fresh("campeonato-final");
  std::vector<ChampPuntaje> filas;
  for (const char* id : {"3QX2023", "7QX2023", "17QX2023", "85QX2023", "104QX2023", "21QX2023", "64QX2023",
                         "44QX2023", "90QX2023"})
    filas.emplace_back(id);
  Campeonato campeonato(filas, std::vector<ChampCalendar>(5, ChampCalendar("Toay")), "QX2023", 37);
  campeonato.carrerasActuales = 4;
  campeonato.puntos.back().puntosActuales = 200;  // the player leads by far
  Files::SetPersistentDataPath(datos);
  ASSERT_TRUE(campeonato.Guardar());
  Prefs::Open(datos + "/preferencias.db");
  Prefs::SetInt("CampeonatoEnCurso", 1);
  Prefs::Close();

  Visita ultima = Correr(datos, "--modo campeonato --vueltas 1");
  ASSERT_EQ(ultima.code, 0) << ultima.out;
  const JsonValue& fin = M(ultima.json, "campeonato");
  EXPECT_EQ(M(fin, "carrerasActuales").integer, 5);
  EXPECT_EQ(M(fin, "terminado").integer, 1);
  EXPECT_GE(M(ultima.json, "premio").integer, 5500);  // the champion's end prize
  EXPECT_EQ(Correr(datos, "--modo campeonato").code, 2);
}

TEST(VisitaPista, LegendsModeRacesALegendsCarInPractice) {
  Visita v = Correr(TestFolders::Fresh("leyendas"),
                    "--modo leyendas --categoria LeyendasQX --auto 59LeyendasQX --vueltas-practica 1");
  ASSERT_EQ(v.code, 0) << v.out;
  EXPECT_EQ(M(v.json, "modo").text, "leyendas");
  EXPECT_EQ(M(v.json, "categoria").text, "LeyendasQX");
  EXPECT_EQ(Tipos(v.json), std::vector<std::string>{"Practica"});
}

}  // namespace
