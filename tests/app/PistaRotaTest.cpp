#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestFolders.h"

namespace fs = std::filesystem;

namespace {
// A copy of the game's resources (links to the real files) in which one
// track's description is cut short, as a damaged install would leave it.
std::string RecursosConPistaCortada(const std::string& clave) {
  const fs::path real = fs::path(LARGADA_SOURCE_DIR) / "assets";
  const fs::path raiz = TestFolders::Fresh("pista-rota");
  fs::create_directories(raiz / "Resources" / "Pistas");
  for (const auto& e : fs::directory_iterator(real / "Resources"))
    if (e.path().filename() != "Pistas") fs::create_directory_symlink(e.path(), raiz / "Resources" / e.path().filename());
  for (const auto& e : fs::directory_iterator(real / "Resources" / "Pistas")) {
    const fs::path destino = raiz / "Resources" / "Pistas" / e.path().filename();
    if (e.path().stem() != clave) {
      fs::create_symlink(e.path(), destino);
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    std::string texto((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(destino, std::ios::binary) << texto.substr(0, texto.size() / 2);
  }
  return raiz.string();
}

int Correr(const std::string& recursos, const std::string& args, std::string& salida) {
  const std::string datos = TestFolders::Fresh("pista-rota-datos");
  const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER LARGADA_RECURSOS=" + recursos +
                          " XDG_DATA_HOME=" + datos + " " + LARGADA_BINARY + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) salida.append(buf.data(), n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

// A track whose description cannot be built is a content error: the run
// says so in one line and exits 2 instead of racing an empty scene.
TEST(PistaRota, ARunOnATrackThatCannotBeBuiltExitsTwoWithOneLine) {
  const std::string recursos = RecursosConPistaCortada("Toay");
  for (const char* args : {"--headless --pista Toay --modo practica", "--headless --escena Toay --cuadros 5",
                           "--headless --modo practica"}) {
    SCOPED_TRACE(args);
    std::string salida;
    EXPECT_EQ(Correr(recursos, args, salida), 2) << salida;
    EXPECT_NE(salida.find("Pista malformada Pistas/Toay"), std::string::npos) << salida;
  }
  std::string salida;
  EXPECT_EQ(Correr(recursos, "--headless --escena Costanera --cuadros 5", salida), 0) << salida;
}
