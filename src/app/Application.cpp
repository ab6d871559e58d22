#include "app/Application.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <string>

#include "app/ArbolEscena.h"
#include "app/CommandLine.h"
#include "app/WindowedGame.h"
#include "data/Claves.h"
#include "data/BDAutos.h"
#include "data/Claves.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Window.h"

namespace {
// Stores the menu choices given on the command line, as the menus store them.
// False, with a message, when the chosen car is not in the category.
bool StoreChoices(const CommandLine& cl) {
  if (cl.sesion) Claves::Sesion.Guardar(*cl.sesion);
  if (cl.modoLeyendas) Claves::ModoLeyendas.Guardar(*cl.modoLeyendas);
  if (!cl.categoria.empty()) Claves::IDCategoria.Guardar(cl.categoria);
  if (!cl.autoJugador.empty()) {
    const std::string categoria = Claves::IDCategoria.Leer();
    BDAutos autos;
    BDAutos::Cargar(categoria, autos);
    int indice = -1;
    for (size_t i = 0; i < autos.autos.size(); ++i)
      if (autos.autos[i].id == cl.autoJugador) {
        indice = static_cast<int>(i);
        break;
      }
    if (indice < 0) {
      std::fprintf(stderr, "largada: el auto '%s' no está en la categoría '%s'\n", cl.autoJugador.c_str(),
                   categoria.c_str());
      return false;
    }
    Claves::IDAuto.Guardar(indice);
    Claves::IDAutoPlayer.Guardar(cl.autoJugador);
  }
  if (cl.vueltas) Claves::OpcionesVueltas.Guardar(*cl.vueltas);
  if (cl.cantidadAutos) Claves::OpcionesCantidadAutos.Guardar(*cl.cantidadAutos);
  if (cl.tipoCarrera) Claves::OpcionesTipoCarrera.Guardar(*cl.tipoCarrera);
  if (cl.clima) Claves::OpcionesClima.Guardar(*cl.clima);
  return true;
}

// The scene the game opens in: the menu once it exists, the empty demo before.
// The scene the game opens in: the menu once it exists; until then the race
// scene of the default track, so the demo runs a real track; the empty demo
// scene as a last resort.
std::string DefaultScene() {
  if (SceneManager::Exists("Menu")) return "Menu";
  const std::string pista = Claves::IDCircuitoKey.defecto;
  if (SceneManager::Exists(pista)) return pista;
  return "Demo";
}
}  // namespace

bool Application::Prepare(const CommandLine& cl, int& exitCode) {
  std::string scene = cl.scene.empty() ? DefaultScene() : cl.scene;
  if (!SceneManager::Exists(scene)) {
    std::fprintf(stderr, "largada: escena desconocida '%s'\n", scene.c_str());
    exitCode = 2;
    return false;
  }
  if (!cl.dataDir.empty()) Files::SetPersistentDataPath(cl.dataDir);
  Prefs::Open(Files::persistentDataPath() + "/preferencias.db");
  if (!StoreChoices(cl)) {
    exitCode = 2;
    Prefs::Close();
    return false;
  }
  if (cl.seed) Random::InitState(*cl.seed);
  SceneManager::LoadScene(scene);
  return true;
}

int Application::Run(const CommandLine& cl) {
  if (cl.arbol) return RunTree(cl);
  if (cl.headless) return RunHeadless(cl, nullptr);
  if (!Window::DisplayAvailable()) return RunHeadless(cl, "no hay pantalla");
  return RunWindowed(cl);
}

int Application::RunHeadless(const CommandLine& cl, const char* why) {
  if (why) std::fprintf(stderr, "largada: %s; se corre la demostración sin ventana\n", why);
  int code = 0;
  if (!Prepare(cl, code)) return code;
  const int frames = cl.frames >= 0 ? cl.frames : CommandLine::kHeadlessDefaultFrames;
  Engine& engine = Engine::Get();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) engine.Frame(static_cast<float>(cl.frameSeconds));
  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const size_t autos =
      GameObject::FindGameObjectsWithTag("AutoPlayer").size() + GameObject::FindGameObjectsWithTag("AutoIA").size();
  std::printf(
      "{\"escena\":\"%s\",\"cuadros\":%d,\"pasosFisica\":%d,\"autos\":%zu,\"segundosSimulados\":%.3f,"
      "\"segundosReales\":%.3f}\n",
      SceneManager::GetActiveSceneName().c_str(), engine.frameCount, engine.stepCount, autos, engine.time, real);
  Prefs::Close();
  return 0;
}

int Application::RunTree(const CommandLine& given) {
  // Inspecting a scene never touches the player's own store: without --datos
  // the choices go to a fresh temporary folder, removed afterwards.
  CommandLine cl = given;
  std::string scratch;
  if (cl.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "largada-arbol-XXXXXX").string();
    if (mkdtemp(pattern.data())) scratch = cl.dataDir = pattern;
  }
  struct RemoveScratch {
    const std::string& dir;
    ~RemoveScratch() {
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
  } removeScratch{scratch};
  int code = 0;
  if (!Prepare(cl, code)) return code;
  Engine::Get().Frame(static_cast<float>(cl.frameSeconds));
  std::string text = ArbolEscena::Texto(Engine::Get().scene());
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  Prefs::Close();
  return 0;
}

int Application::RunWindowed(const CommandLine& cl) {
  return WindowedGame::Run(
      cl, [&cl](int& code) { return Prepare(cl, code); },
      [&cl] { return RunHeadless(cl, "no se pudo abrir la ventana"); });
}
