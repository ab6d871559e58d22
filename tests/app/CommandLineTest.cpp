/*
 * Tests the command line at two levels: some tests call the parser directly and inspect the fields
 * it fills, others start the real binary through a shell and judge it by exit code and printed
 * text. The binary runs share one helper, which gives each run an emptied data folder and no
 * display. Bad input must be refused with a message naming the problem, and the binary then exits
 * with code 2.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "TestFolders.h"
#include "app/CommandLine.h"

namespace {

struct GameRun {
  int code;
  std::string out;
};

// Runs the game binary with arguments; stdout and stderr together.
GameRun RunGame(const std::string& args) {
  // Every run reuses the name "cli", and Fresh empties that folder first, so nothing saved by one
  // run reaches the next. It also means two runs must not overlap.
  std::string dir = TestFolders::Fresh("cli");
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_DATA_HOME=") + dir + " " +
                    LARGADA_BINARY + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  // A code of -1 means the pipe could not be opened or the process did not exit normally. It can't
  // be confused with the 0 and 2 the tests expect.
  GameRun r{-1, ""};
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  // The output is read to its end before closing, so the child can't block on a full pipe while
  // pclose waits for it.
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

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
    const char* message;
  };
  // Each case pairs bad arguments with a fragment its message must contain. "12x" has to fail
  // although it starts with a number, and "--semilla --headless" counts as a missing value: the
  // next option is not swallowed as the seed.
  for (const Case& c : {Case{{"--rapido"}, "desconocida"}, Case{{"--cuadros"}, "Falta"},
                        Case{{"--cuadros", "-3"}, "--cuadros"}, Case{{"--cuadros", "12x"}, "--cuadros"},
                        Case{{"--semilla", "--headless"}, "Falta"}, Case{{"--paso", "0"}, "--paso"},
                        Case{{"--paso", "nan"}, "--paso"}}) {
    err.clear();
    EXPECT_FALSE(CommandLine::Parse(c.args, cl, err)) << c.args[0];
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(CommandLine, BinaryAnswersVersionHelpHeadlessAndErrors) {
  GameRun v = RunGame("--version");
  EXPECT_EQ(v.code, 0);
  // rfind with position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(v.out.rfind("largada ", 0), 0u) << v.out;

  GameRun h = RunGame("--help");
  EXPECT_EQ(h.code, 0);
  for (const char* flag : {"--headless", "--cuadros", "--datos", "--semilla", "--escena", "--version"})
    EXPECT_NE(h.out.find(flag), std::string::npos) << flag;

  GameRun run = RunGame("--headless --cuadros 90");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("\"cuadros\":90"), std::string::npos) << run.out;
  // 90 frames of 1/60 s make 1.5 s, which is 75 physics steps of 0.02 s.
  EXPECT_NE(run.out.find("\"pasosFisica\":75"), std::string::npos) << run.out;

  // Without a display the plain command falls back to the headless demo.
  GameRun demo = RunGame("--cuadros 3");
  EXPECT_EQ(demo.code, 0) << demo.out;
  EXPECT_NE(demo.out.find("sin ventana"), std::string::npos) << demo.out;

  EXPECT_EQ(RunGame("--volar").code, 2);
  EXPECT_EQ(RunGame("--headless --cuadros muchos").code, 2);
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
  // value_or(-1) makes an option that was never set fail, since 0 is a valid choice here.
  EXPECT_EQ(cl.sesion.value_or(-1), 0);
  EXPECT_EQ(cl.modoLeyendas.value_or(-1), 1);
  EXPECT_EQ(cl.categoria, "LeyendasQX");
  EXPECT_EQ(cl.autoJugador, "25LeyendasQX");
  EXPECT_EQ(cl.vueltas.value_or(-1), 5);
  EXPECT_EQ(cl.cantidadAutos.value_or(-1), 4);
  EXPECT_EQ(cl.tipoCarrera.value_or(-1), 0);
  EXPECT_EQ(cl.clima.value_or(-1), 1);
  // The same object is parsed into again, so modoLeyendas must go from 1 back to 0 and not keep
  // the earlier choice.
  ASSERT_TRUE(CommandLine::Parse({"--modo", "campeonato"}, cl, err));
  EXPECT_EQ(cl.sesion.value_or(-1), 3);
  EXPECT_EQ(cl.modoLeyendas.value_or(-1), 0);
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--modo", "rally"}, {"--autos", "5"},
                                              {"--vueltas", "0"}, {"--tipo-carrera", "media"}, {"--clima", "lluvia"}}) {
    err.clear();
    EXPECT_FALSE(CommandLine::Parse(bad, cl, err)) << bad[0];
    EXPECT_NE(err.find(bad[0]), std::string::npos) << err;
  }
}

TEST(CommandLine, TreeOfARaceWeekendShowsTheFieldInTheBoxes) {
  GameRun r = RunGame("--headless --escena Toay --modo carrera --autos 0 --semilla 3 --arbol");
  ASSERT_EQ(r.code, 0) << r.out;
  auto cuenta = [&](const std::string& texto) {
    int n = 0;
    for (size_t p = r.out.find(texto); p != std::string::npos; p = r.out.find(texto, p + 1)) ++n;
    return n;
  };
  // A value of 0 for --autos does not mean an empty grid: ten AI cars appear beside the player's.
  EXPECT_EQ(cuenta("\"tag\":\"AutoIA\""), 10);
  EXPECT_EQ(cuenta("\"tag\":\"AutoPlayer\""), 1);
  GameRun malo = RunGame("--headless --escena Toay --auto NoHay --arbol");
  EXPECT_EQ(malo.code, 2);
  EXPECT_NE(malo.out.find("NoHay"), std::string::npos) << malo.out;
}

}  // namespace
