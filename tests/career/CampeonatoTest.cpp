#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "career/Campeonato.h"
#include "platform/Files.h"
#include "platform/JsonMapper.h"
#include "platform/LogCapture.h"

namespace {

class CampeonatoTest : public EngineFixture {};

std::vector<ChampPuntaje> Filas(std::initializer_list<std::pair<const char*, float>> filas) {
  std::vector<ChampPuntaje> out;
  for (const auto& [id, pts] : filas) {
    out.emplace_back(id);
    out.back().puntosActuales = pts;
  }
  return out;
}

std::vector<std::string> Ids(const std::vector<ChampPuntaje>& filas) {
  std::vector<std::string> out;
  for (const auto& f : filas) out.push_back(f.idPiloto);
  return out;
}

TEST_F(CampeonatoTest, ANewChampionshipIsWrittenCompactInDeclarationOrderAndReadsBackTheSame) {
  Campeonato nuevo(Filas({{"101QX2023", 0}, {"107QX2023", 0}}), {ChampCalendar("Toay"), ChampCalendar("Costanera")},
                   "QX2023", 4);
  // Two rivals go in and three rows come out: the constructor appends the player's row last, which
  // later decides ties. The race total of 2 comes from the calendar's length.
  EXPECT_EQ(Ids(nuevo.puntos), (std::vector<std::string>{"101QX2023", "107QX2023", "IDPlayer"}));
  EXPECT_EQ(nuevo.carrerasActuales, 0);
  EXPECT_EQ(nuevo.carrerasTotales, 2);
  EXPECT_EQ(nuevo.terminado, 0);

  nuevo.puntos[0].puntosActuales = 12.5f;
  nuevo.puntos[2].puntosActuales = 25;
  ASSERT_TRUE(nuevo.Guardar());
  EXPECT_EQ(Campeonato::Ruta(), dataDir + "/Campeonato.json");
  // The exact text fixes the member order, the absence of spaces and the number format: 12.5 keeps
  // its fraction while 25 is written without one.
  const std::string esperado =
      R"({"puntos":[{"idPiloto":"101QX2023","puntosActuales":12.5},{"idPiloto":"107QX2023","puntosActuales":0},)"
      R"({"idPiloto":"IDPlayer","puntosActuales":25}],"carrerasActuales":0,"carrerasTotales":2,"terminado":0,)"
      R"("idCategoria":"QX2023","idAuto":4,"calendario":[{"idCircuito":"Toay"},{"idCircuito":"Costanera"}]})";
  EXPECT_EQ(Files::ReadAll(Campeonato::Ruta()).value_or(""), esperado);

  std::optional<Campeonato> leido = Campeonato::Cargar();
  ASSERT_TRUE(leido.has_value());
  EXPECT_EQ(Ids(leido->puntos), Ids(nuevo.puntos));
  EXPECT_EQ(leido->puntos[0].puntosActuales, 12.5f);
  EXPECT_EQ(leido->idCategoria, "QX2023");
  EXPECT_EQ(leido->idAuto, 4);
  ASSERT_EQ(leido->calendario.size(), 2u);
  EXPECT_EQ(leido->calendario[1].idCircuito, "Costanera");
  // Rewriting what was read gives the same bytes.
  ASSERT_TRUE(leido->Guardar());
  EXPECT_EQ(Files::ReadAll(Campeonato::Ruta()).value_or(""), esperado);
}

TEST_F(CampeonatoTest, MembersAreMatchedByNameAndAbsentOnesStayEmpty) {
  // "otro" is a member the championship does not have and must be skipped without failing the
  // load.
  ASSERT_TRUE(Files::WriteAll(Campeonato::Ruta(), R"({"idAuto":2,"otro":[1],"carrerasTotales":5})"));
  std::optional<Campeonato> c = Campeonato::Cargar();
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->idAuto, 2);
  EXPECT_EQ(c->carrerasTotales, 5);
  EXPECT_TRUE(c->puntos.empty());
  EXPECT_TRUE(c->calendario.empty());
  EXPECT_EQ(c->idCategoria, "");
}

TEST_F(CampeonatoTest, NoFileIsNoChampionshipWithoutAMessage) {
  LogCapture log;
  EXPECT_FALSE(Campeonato::Existe());
  EXPECT_FALSE(Campeonato::Cargar().has_value());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(CampeonatoTest, ADamagedFileIsNoChampionshipWithOneLogLineAndIsLeftUntouched) {
  const std::string completo =
      R"({"puntos":[{"idPiloto":"IDPlayer","puntosActuales":0}],"carrerasActuales":0,"carrerasTotales":1,)"
      R"("terminado":0,"idCategoria":"QX2023","idAuto":0,"calendario":[{"idCircuito":"Toay"}]})";
  const struct {
    const char* what;
    std::string text;
  } casos[] = {
      {"empty", ""},
      {"cut mid-write", completo.substr(0, completo.size() / 2)},
      {"not JSON", "Campeonato"},
      {"an array at the root", "[1,2,3]"},
      {"a member of the wrong type", R"({"puntos":"IDPlayer","carrerasTotales":1})"},
      {"a row of the wrong type", R"({"puntos":[{"idPiloto":7}]})"},
      // Valid JSON, but extreme: each would crash, hang or exhaust memory if
      // taken as it comes.
      {"50 000 nested arrays", R"({"puntos":)" + std::string(50000, '[') + std::string(50000, ']') + "}"},
      {"50 000 nested objects", [] {
         std::string t;
         for (int i = 0; i < 50000; ++i) t += R"({"a":)";
         return t + "0" + std::string(50000, '}');
       }()},
      {"unclosed brackets past the size cap", std::string(Campeonato::kTamanoMaximo + 1, '[')},
      {"a file over the size cap", R"({"idCategoria":")" + std::string(Campeonato::kTamanoMaximo, 'x') + R"("})"},
      {"points beyond a 32-bit float", R"({"puntos":[{"idPiloto":"IDPlayer","puntosActuales":1e300}]})"},
      {"a number beyond any float", R"({"carrerasActuales":1e400})"},
      {"a count beyond a 32-bit integer", R"({"carrerasActuales":4294967296})"},
  };
  for (const auto& caso : casos) {
    ASSERT_TRUE(Files::WriteAll(Campeonato::Ruta(), caso.text));
    LogCapture log;
    EXPECT_FALSE(Campeonato::Cargar().has_value()) << caso.what;
    EXPECT_EQ(log.lines().size(), 1u) << caso.what;
    EXPECT_EQ(Files::ReadAll(Campeonato::Ruta()).value_or("<none>"), caso.text) << caso.what;
  }
}

// Nesting within bounds and a very wide object (unknown members by the tens
// of thousands) still load: the limits refuse only what a real file never is.
TEST_F(CampeonatoTest, WideAndModeratelyDeepFilesInsideTheLimitsLoad) {
  std::string ancho = R"({"carrerasTotales":5,)";
  for (int i = 0; i < 40000; ++i) ancho += "\"x" + std::to_string(i) + "\":0,";
  ancho += R"("x":)" + std::string(200, '[') + std::string(200, ']') + R"(,"idAuto":3})";
  ASSERT_LT(ancho.size(), Campeonato::kTamanoMaximo);
  ASSERT_TRUE(Files::WriteAll(Campeonato::Ruta(), ancho));
  LogCapture log;
  std::optional<Campeonato> c = Campeonato::Cargar();
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->carrerasTotales, 5);
  EXPECT_EQ(c->idAuto, 3);
  EXPECT_TRUE(log.lines().empty());
}

// A named pipe where the file should be is refused at once (the game would
// otherwise wait for a writer for ever at every start).
TEST_F(CampeonatoTest, ANamedPipeInTheFilesPlaceIsNoChampionship) {
  ASSERT_EQ(::mkfifo(Campeonato::Ruta().c_str(), 0644), 0);
  LogCapture log;
  ::alarm(10);  // a blocking open ends the test instead of hanging it
  EXPECT_FALSE(Campeonato::Cargar().has_value());
  ::alarm(0);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(CampeonatoTest, AFailedWriteLogsOneLineAndKeepsNothingHalfDone) {
  std::filesystem::create_directories(Campeonato::Ruta());  // a folder in the file's place
  LogCapture log;
  EXPECT_FALSE(Campeonato({}, {ChampCalendar("Toay")}, "QX2023", 0).Guardar());
  EXPECT_EQ(log.lines().size(), 1u);
  int temporales = 0;
  for (const auto& e : std::filesystem::directory_iterator(dataDir))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) ++temporales;
  EXPECT_EQ(temporales, 0);
}

// The writer is killed inside its write, every time: the file-size limit
// stops the process with SIGXFSZ once half the new content is out. An
// in-place writer would leave half a file; the atomic one leaves the old one.
TEST_F(CampeonatoTest, AWriterKilledInsideItsWriteLeavesTheOldChampionship) {
  ASSERT_TRUE(Campeonato(Filas({{"A", 1}}), {ChampCalendar("Toay")}, "QX2023", 0).Guardar());
  const size_t viejo = Files::ReadAll(Campeonato::Ruta()).value_or("").size();
  std::vector<ChampPuntaje> muchas;
  for (int i = 0; i < 2000; ++i) muchas.emplace_back("Entrada" + std::to_string(i));
  const Campeonato grande(muchas, {ChampCalendar("Costanera")}, "TP2023", 1);
  const size_t nuevo = Json::ToText(grande).size();
  ASSERT_GT(nuevo, 4 * viejo);
  pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    struct rlimit lim {};
    lim.rlim_cur = lim.rlim_max = nuevo / 2;
    setrlimit(RLIMIT_FSIZE, &lim);
    grande.Guardar();
    _exit(0);  // not reached: the write past the limit ends the process
  }
  int estado = 0;
  waitpid(hijo, &estado, 0);
  ASSERT_TRUE(WIFSIGNALED(estado));
  EXPECT_EQ(WTERMSIG(estado), SIGXFSZ);
  std::optional<Campeonato> c = Campeonato::Cargar();
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->idCategoria, "QX2023");
  EXPECT_EQ(c->puntos.size(), 2u);
}

TEST_F(CampeonatoTest, AWriterKilledMidWriteLeavesAWholeChampionship) {
  std::vector<ChampPuntaje> pocas = Filas({{"A", 1}});
  // A small championship is stored first, so a child killed before finishing its first save still
  // leaves a whole file to load.
  ASSERT_TRUE(Campeonato(pocas, {ChampCalendar("Toay")}, "QX2023", 0).Guardar());
  std::vector<ChampPuntaje> muchas;
  // 20000 rows make each save long enough for the kill to have a good chance of landing in the
  // middle of one.
  for (int i = 0; i < 20000; ++i) muchas.emplace_back("Entrada" + std::to_string(i));
  const Campeonato grande(muchas, {ChampCalendar("Costanera")}, "TP2023", 1);
  for (int demora_ms : {0, 1, 3, 7, 15}) {
    pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
      // The child must never leave this loop, or it would carry on running the tests as a second
      // copy of the process.
      for (;;) grande.Guardar();  // rewrites until it is killed
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(demora_ms));
    kill(hijo, SIGKILL);
    int estado = 0;
    // Waiting for the child's end ensures nobody is still writing when the file is loaded below.
    waitpid(hijo, &estado, 0);
    std::optional<Campeonato> c = Campeonato::Cargar();
    ASSERT_TRUE(c.has_value()) << demora_ms;
    // Category and row count must both match, so a mixture of the two saves is neither old nor
    // new. The counts include the appended player: 1 + 1 = 2 and 20000 + 1 = 20001. Later rounds
    // may start from the large file, as the small one is not restored.
    const bool viejo = c->idCategoria == "QX2023" && c->puntos.size() == 2;
    const bool nuevo = c->idCategoria == "TP2023" && c->puntos.size() == 20001;
    EXPECT_TRUE(viejo || nuevo) << demora_ms;
  }
}

TEST_F(CampeonatoTest, RankingIsStableAndThePlayerStoredLastLosesEveryTie) {
  const auto filas = Filas({{"A", 10}, {"B", 25}, {"C", 10}, {"D", 25}, {"IDPlayer", 10}});
  // B and D tie on 25 and keep their input order, as do A, C and the player on 10, which puts the
  // player fifth.
  EXPECT_EQ(Ids(Campeonato::Ranking(filas)), (std::vector<std::string>{"B", "D", "A", "C", "IDPlayer"}));
  EXPECT_EQ(Ids(filas), (std::vector<std::string>{"A", "B", "C", "D", "IDPlayer"}));  // a copy is sorted
  EXPECT_EQ(Campeonato::GetPosicion(filas), 5);

  // The position follows points, not storage order: 5, 4, 3 puts the player second. Without a
  // player row the answer is -1.
  EXPECT_EQ(Campeonato::GetPosicion(Filas({{"A", 3}, {"IDPlayer", 4}, {"B", 5}})), 2);
  EXPECT_EQ(Campeonato::GetPosicion(Filas({{"A", 3}, {"B", 5}})), -1);
  EXPECT_EQ(Campeonato::GetPosicion({}), -1);
  // "idplayer" with 9 points is just a rival here and ranks first, leaving the real player second
  // with 0.
  EXPECT_EQ(Campeonato::GetPosicion(Filas({{"idplayer", 9}, {"IDPlayer", 0}})), 2);  // exact, case-sensitive
}

// At a real field size an unstable sort reorders equal rows: 20 AI rows and
// the player, all on 0 points, keep their stored order and the player is 21st.
TEST_F(CampeonatoTest, TiesAtARealFieldSizeKeepTheStoredOrder) {
  std::vector<ChampPuntaje> filas;
  std::vector<std::string> esperado;
  for (int i = 0; i < 20; ++i) {
    filas.emplace_back("IA" + std::to_string(i));
    esperado.push_back(filas.back().idPiloto);
  }
  filas.emplace_back(Campeonato::kIdJugador);
  esperado.push_back(Campeonato::kIdJugador);
  EXPECT_EQ(Ids(Campeonato::Ranking(filas)), esperado);
  EXPECT_EQ(Campeonato::GetPosicion(filas), 21);
  // Two groups of equal points interleaved in storage come out grouped, each in stored order.
  for (size_t i = 0; i < filas.size(); ++i) filas[i].puntosActuales = i % 2 ? 5.0f : 0.0f;
  std::vector<std::string> grupos;
  for (size_t i = 1; i < filas.size(); i += 2) grupos.push_back(filas[i].idPiloto);
  for (size_t i = 0; i < filas.size(); i += 2) grupos.push_back(filas[i].idPiloto);
  EXPECT_EQ(Ids(Campeonato::Ranking(filas)), grupos);
  EXPECT_EQ(Campeonato::GetPosicion(filas), 21);
}

}  // namespace
