/*
 * Checks the command line at two levels: CommandLine::Parse called in this process, and the built
 * game started through RunGame and judged by its exit code and output. A wrong argument ends in
 * code 2 with a message that names the culprit, whether the parser or a later check against the
 * game's data refuses it. For choices that are stored, the tests give the game a fresh data
 * folder, wait for it to exit and then open its preferences here through Prefs. Prefs is shared
 * state, so each Open is paired with a Close before another folder is used.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "CorrerJuego.h"
#include "TestFolders.h"
#include "app/CommandLine.h"
#include "platform/Prefs.h"

namespace {

// Good values are read back from the fields; bad ones must make Parse return false with a message
// holding the given fragment.
TEST(CommandLine, ParsesValuesAndRejectsBadOnes) {
  CommandLine cl;
  std::string err;
  ASSERT_TRUE(CommandLine::Parse({"--headless", "--cuadros", "30", "--semilla", "7", "--paso", "0.02"}, cl, err));
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 30);
  EXPECT_EQ(cl.seed.value_or(0), 7u);
  EXPECT_DOUBLE_EQ(cl.frameSeconds, 0.02);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // "-3" is taken as the value of --cuadros and refused as a number, while "--headless" after
  // --semilla is taken as the next option, so the value counts as missing. A step of 1e-40 is
  // positive but refused like 0. The last case expects exactly 100 characters, then the ellipsis
  // and the closing quote.
  for (const Case& c : {Case{{"--rapido"}, "desconocida"}, Case{{"--cuadros"}, "Falta"},
                        Case{{"--cuadros", "-3"}, "--cuadros"}, Case{{"--cuadros", "12x"}, "--cuadros"},
                        Case{{"--semilla", "--headless"}, "Falta"}, Case{{"--paso", "0"}, "--paso"},
                        Case{{"--paso", "nan"}, "--paso"}, Case{{"--paso", "1e-40"}, "--paso"},
                        Case{{"--datos", ""}, "vacío"}, Case{{"--escena", ""}, "vacío"},
                        Case{{"--categoria", ""}, "vacío"}, Case{{"--pista", ""}, "vacío"},
                        Case{{"--headless", "--captura", "x.png"}, "--captura"},
                        Case{{"--modo", std::string(300, 'x')}, std::string(100, 'x') + "…'"}}) {
    // The string is shared by all cases; without this, a message from the case before could
    // satisfy the search.
    err.clear();
    EXPECT_FALSE(CommandLine::Parse(c.args, cl, err)) << c.args[0];
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(err.find(std::string(101, 'x')), std::string::npos);  // at most 100 characters quoted
  }
}

TEST(CommandLine, BinaryAnswersVersionHelpHeadlessAndErrors) {
  GameRun v = RunGame("--version");
  EXPECT_EQ(v.code, 0);
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  EXPECT_EQ(v.out.rfind("largada ", 0), 0u) << v.out;

  GameRun h = RunGame("--help");
  EXPECT_EQ(h.code, 0);
  for (const char* flag : {"--headless", "--cuadros", "--datos", "--semilla", "--escena", "--version"})
    EXPECT_NE(h.out.find(flag), std::string::npos) << flag;

  GameRun run = RunGame("--headless --cuadros 90");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("\"cuadros\":90"), std::string::npos) << run.out;
  // 90 frames of 1/60 s last 1.5 s, which holds 75 physics steps of 0.02 s. A change to either
  // default step changes this number.
  EXPECT_NE(run.out.find("\"pasosFisica\":75"), std::string::npos) << run.out;

  // Without a display the plain command falls back to the headless demo.
  GameRun demo = RunGame("--cuadros 3");
  EXPECT_EQ(demo.code, 0) << demo.out;
  EXPECT_NE(demo.out.find("sin ventana"), std::string::npos) << demo.out;

  EXPECT_EQ(RunGame("--volar").code, 2);
  EXPECT_EQ(RunGame("--headless --cuadros muchos").code, 2);
  // The option is well formed and only the scene's name is unknown, yet the exit code is the same
  // 2 as for a bad option.
  GameRun unknown = RunGame("--headless --escena NoHay");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.out.find("NoHay"), std::string::npos);
}

TEST(CommandLine, ParsesTheMenuChoices) {
  CommandLine cl;
  std::string err;
  ASSERT_TRUE(CommandLine::Parse({"--modo", "leyendas", "--categoria", "LeyendasQX", "--auto", "25LeyendasQX",
                                  "--vueltas", "5", "--autos", "4", "--tipo-carrera", "final", "--clima", "nublado"},
                                 cl, err))
      << err;
  // One --modo fills two fields: "leyendas" gives session 0 with the legends flag at 1,
  // "campeonato" below gives session 3 with the flag at 0. The -1 fallback tells an option that
  // was never set from a real 0.
  EXPECT_EQ(cl.sesion.value_or(-1), 0);
  EXPECT_EQ(cl.modoLeyendas.value_or(-1), 1);
  EXPECT_EQ(cl.categoria, "LeyendasQX");
  EXPECT_EQ(cl.autoJugador, "25LeyendasQX");
  EXPECT_EQ(cl.vueltas.value_or(-1), 5);
  EXPECT_EQ(cl.cantidadAutos.value_or(-1), 4);
  EXPECT_EQ(cl.tipoCarrera.value_or(-1), 0);
  EXPECT_EQ(cl.clima.value_or(-1), 1);
  ASSERT_TRUE(CommandLine::Parse({"--modo", "campeonato", "--pista", "Costanera", "--dificultad", "120",
                                  "--vueltas-practica", "2", "--campeonato-nuevo", "--nombre", "Ana Suárez"},
                                 cl, err))
      << err;
  EXPECT_EQ(cl.nombre, "Ana Suárez");
  EXPECT_EQ(cl.sesion.value_or(-1), 3);
  // The same object held 1 after the first Parse, so a new mode has to overwrite the flag and not
  // just leave it alone.
  EXPECT_EQ(cl.modoLeyendas.value_or(-1), 0);
  EXPECT_EQ(cl.pista, "Costanera");
  EXPECT_EQ(cl.dificultad.value_or(-1), 120);
  EXPECT_EQ(cl.vueltasPractica.value_or(-1), 2);
  EXPECT_TRUE(cl.campeonatoNuevo);
  // One element must spell out its type, because a bare braced list has none to deduce. Several
  // values sit just outside what is accepted: --autos takes 4 but not 5, and the lap counts start
  // above 0.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--modo", "rally"}, {"--autos", "5"},
                                              {"--vueltas", "0"}, {"--tipo-carrera", "media"}, {"--clima", "lluvia"},
                                              {"--dificultad", "300"}, {"--vueltas-practica", "0"},
                                              {"--nombre", ""}}) {
    err.clear();
    EXPECT_FALSE(CommandLine::Parse(bad, cl, err)) << bad[0];
    EXPECT_NE(err.find(bad[0]), std::string::npos) << err;
  }
}

TEST(CommandLine, TreeOfARaceWeekendShowsTheFieldInTheBoxes) {
  // --autos 0 does not mean an empty track: this run puts ten AI cars in the scene beside the
  // player's.
  GameRun r = RunGame("--headless --escena Toay --modo carrera --autos 0 --semilla 3 --arbol");
  ASSERT_EQ(r.code, 0) << r.out;
  auto cuenta = [&](const std::string& texto) {
    int n = 0;
    // The closing quote is part of the searched text, so a longer tag that merely begins the same
    // way is not counted.
    for (size_t p = r.out.find(texto); p != std::string::npos; p = r.out.find(texto, p + 1)) ++n;
    return n;
  };
  EXPECT_EQ(cuenta("\"tag\":\"AutoIA\""), 10);
  EXPECT_EQ(cuenta("\"tag\":\"AutoPlayer\""), 1);
  GameRun malo = RunGame("--headless --escena Toay --auto NoHay --arbol");
  EXPECT_EQ(malo.code, 2);
  EXPECT_NE(malo.out.find("NoHay"), std::string::npos) << malo.out;
}

// A refused run stores nothing: every choice is checked against the
// catalogue (and the menu's start checks) before the first one is written.
TEST(CommandLine, ARefusedRunExitsTwoAndStoresNothing) {
  // The arguments go through a shell, which is how '' becomes an empty value. The messages are
  // fragments of the output, mostly the refused name or option.
  const struct {
    const char* args;
    const char* message;
  } casos[] = {
      {"--categoria NOPE --auto bad --modo leyendas", "NOPE"},
      {"--categoria NOPE", "NOPE"},
      {"--modo carrera --auto NoHay", "NoHay"},
      {"--categoria TP2023 --modo carrera", "ningún auto"},  // no owned car in the category
      {"--modo carrera --pista NoHay", "NoHay"},
      {"--modo carrera --pista Altiplano", "habilitado"},
      {"--modo leyendas --vueltas 2", "modo NORMAL en un modo LEYENDA"},
      {"--modo carrera --categoria LeyendasQX --auto 59LeyendasQX", "modo LEYENDA en un modo NORMAL"},
      {"--modo campeonato --categoria LeyendasQX --auto 59LeyendasQX", "CAMPEONATO"},
      {"--modo carrera --datos ''", "vacío"},
      {"--modo carrera --escena ''", "vacío"},
      {"--modo carrera --paso 1e-40", "--paso"},
      {"--modo carrera --captura x.png", "--captura"},
  };
  for (const auto& c : casos) {
    // A new folder for each case, so a key found below can only come from this run.
    const std::string datos = TestFolders::Fresh("rechazo");
    GameRun r = RunGame(std::string("--headless --cuadros 1 --datos ") + datos + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << "\n" << r.out;
    int archivos = 0;
    // A run refused early may leave no database at all. When there is one, it may exist but must
    // hold none of the choices, not even the valid ones given next to the bad one.
    if (std::filesystem::exists(datos + "/preferencias.db")) {
      Prefs::Open(datos + "/preferencias.db");
      for (const char* clave : {"Sesion", "ModoLeyendas", "IDCategoria", "IDAuto", "IDAutoPlayer", "IDCircuito",
                                "IDCircuitoKey", "OpcionesVueltas"})
        EXPECT_FALSE(Prefs::HasKey(clave)) << c.args << ": " << clave;
      Prefs::Close();
    }
    // Whatever starts with the database's name is let through, including files with a longer
    // ending; anything else in the folder counts as something stored.
    for (const auto& e : std::filesystem::directory_iterator(datos))
      if (e.path().filename().string().rfind("preferencias.db", 0) != 0) ++archivos;
    EXPECT_EQ(archivos, 0) << c.args;
  }
  // An argument is quoted up to its first 100 characters.
  GameRun largo = RunGame("--headless --categoria " + std::string(300, 'x'));
  // The same 100-character cut as in the parser test, this time seen in the output of the whole
  // program.
  EXPECT_EQ(largo.code, 2);
  EXPECT_NE(largo.out.find(std::string(100, 'x')), std::string::npos) << largo.out;
  EXPECT_EQ(largo.out.find(std::string(101, 'x')), std::string::npos) << largo.out;
}

TEST(CommandLine, ACategoryAloneTakesItsFirstOwnedCarAndHeadlessRunsLeaveThePlayersDataAlone) {
  const std::string datos = TestFolders::Fresh("primer-auto");
  // No --auto is given, so the game has to pick the car itself from those the player owns in the
  // category.
  GameRun r = RunGame("--headless --cuadros 1 --datos " + datos +
                      " --modo carrera --categoria QX2023 --pista Costanera --dificultad 70");
  ASSERT_EQ(r.code, 0) << r.out;
  Prefs::Open(datos + "/preferencias.db");
  // Track and car are each stored twice, as a name and as a position in a list. Adding, removing
  // or reordering active tracks or the category's cars shifts the numbers 5 and 37 but not the
  // names.
  EXPECT_EQ(Prefs::GetInt("IDCircuito", -1), 5);  // its index among the active tracks
  EXPECT_EQ(Prefs::GetString("IDCircuitoKey"), "Costanera");
  EXPECT_EQ(Prefs::GetInt("OpcionesDificultadIA", -1), 70);
  EXPECT_EQ(Prefs::GetString("IDAutoPlayer"), "115QX2023");  // the base car, the only one owned
  EXPECT_EQ(Prefs::GetInt("IDAuto", -1), 37);                // its index in the category's list
  EXPECT_EQ(Prefs::GetInt("Sesion", -1), 1);
  Prefs::Close();

  // Without --datos a headless run writes nothing in the player's data home.
  const std::string hogar = TestFolders::Fresh("hogar");
  // The second argument stands in for the player's data home. The mode and laps given here are
  // choices that would otherwise be stored, so an empty folder shows that not even a preferences
  // file was created.
  GameRun sin = RunGame("--headless --cuadros 2 --modo carrera --vueltas 2", hogar);
  ASSERT_EQ(sin.code, 0) << sin.out;
  EXPECT_TRUE(std::filesystem::is_empty(hogar));
}

}  // namespace
