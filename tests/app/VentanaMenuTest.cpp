#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestFolders.h"
#include "platform/Prefs.h"

// The game in a window with no flags opens the start screen; a player's
// clicks on it (scripted, in window pixels of the 1280 x 720 window) start a
// race or end the game.
namespace {

constexpr const char* kCorrer = "clic@530x650";  // the "Correr" button
constexpr const char* kSalir = "clic@750x650";   // the "Salir" button

// A data folder where the player already has a name (so no name entry covers the screen).
std::string DatosConNombre(const char* nombre) {
  const std::string dir = TestFolders::Fresh(nombre);
  Prefs::Open(dir + "/preferencias.db");
  Prefs::SetString("NombreJugador", "Ana");
  Prefs::Close();
  return dir;
}

// Runs the windowed game on SDL's offscreen display; true when it exited with 0.
bool Jugar(const std::string& dir, const std::string& args) {
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen " +
                          std::string(LARGADA_BINARY) + " --datos " + dir + " " + args + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(VentanaMenu, CorrerOnTheStartScreenStoresTheChoicesAndSpendsATyreSet) {
  const std::string dir = DatosConNombre("ventana-correr");
  ASSERT_TRUE(Jugar(dir, std::string("--cuadros 30 --teclas 5:") + kCorrer));
  Prefs::Open(dir + "/preferencias.db");
  EXPECT_EQ(Prefs::GetInt("Gomas", -1), 1);
  EXPECT_EQ(Prefs::GetInt("Sesion", -1), 0);
  EXPECT_EQ(Prefs::GetString("IDCircuitoKey", ""), "Toay");
  EXPECT_EQ(Prefs::GetString("IDAutoPlayer", ""), "115QX2023");
  Prefs::Close();
}

TEST(VentanaMenu, SalirEndsTheGameBeforeItsLastFrame) {
  // The capture is written on the last frame only: leaving earlier leaves no file.
  struct Caso {
    const char* clic;
    bool ultimoCuadro;
  };
  const Caso casos[] = {{"clic@100x100", true}, {kSalir, false}};  // the background, then "Salir"
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clic);
    const std::string dir = DatosConNombre("ventana-salir");
    const std::string png = dir + "/ultimo.png";
    ASSERT_TRUE(Jugar(dir, "--cuadros 150 --captura " + png + " --teclas 5:" + c.clic));
    EXPECT_EQ(std::filesystem::exists(png), c.ultimoCuadro);
  }
}

}  // namespace
