#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/ArbolEscena.h"
#include "app/CarreraSinVentana.h"
#include "app/CommandLine.h"
#include "app/WindowedGame.h"
#include "data/Claves.h"
#include "menu/CargaNiveles.h"
#include "menu/EleccionesMenu.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Window.h"
#include "scenes/PistaDescripcion.h"

namespace {
// Longest stretch of sound --audio-archivo keeps (seconds of game time).
constexpr float kSegundosAudioArchivo = 120.0f;

// The scene the game opens in: the menu once it exists; until then the race
// scene of the default track, so the demo runs a real track; the empty demo
// scene as a last resort.
std::string DefaultScene() {
  if (SceneManager::Exists("Menu")) return "Menu";
  const std::string pista = Claves::IDCircuitoKey.defecto;
  if (SceneManager::Exists(pista)) return pista;
  return "Demo";
}

// The menu choices the command line asks for.
EleccionesMenu::Pedido Pedido(const CommandLine& cl) {
  EleccionesMenu::Pedido p;
  p.sesion = cl.sesion;
  p.modoLeyendas = cl.modoLeyendas;
  p.categoria = cl.categoria;
  p.autoJugador = cl.autoJugador;
  p.pista = cl.pista;
  p.vueltas = cl.vueltas;
  p.cantidadAutos = cl.cantidadAutos;
  p.tipoCarrera = cl.tipoCarrera;
  p.clima = cl.clima;
  p.dificultad = cl.dificultad;
  return p;
}

// A fresh data folder for a run that must not touch the player's own data,
// removed when the run ends.
class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    std::string pattern = (std::filesystem::temp_directory_path() / "largada-datos-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  std::string path;
};
}  // namespace

bool Application::Prepare(const CommandLine& cl, int& exitCode, bool cargarEscena) {
  if (!cl.scene.empty() && !SceneManager::Exists(cl.scene)) {
    std::fprintf(stderr, "largada: escena desconocida %s\n", CommandLine::Quote(cl.scene).c_str());
    exitCode = 2;
    return false;
  }
  if (!cl.dataDir.empty()) Files::SetPersistentDataPath(cl.dataDir);
  Prefs::Open(Files::persistentDataPath() + "/preferencias.db");
  // Every choice is checked before any is stored: a refused run changes nothing.
  EleccionesMenu elecciones;
  std::string error;
  bool valido = EleccionesMenu::Resolver(Pedido(cl), elecciones, error);
  // A run that goes straight to a track as a player would (not a scene
  // picked by name, not an inspection, not the start screen, which makes
  // its own checks) passes the main menu's start checks too.
  if (valido && cl.scene.empty() && !cl.arbol && !cargarEscena && !elecciones.ComprobarInicio(error)) valido = false;
  // A track whose description cannot be built is a content error the run
  // reports, not an empty scene that exits 0.
  if (valido) {
    const std::string pista = !cl.scene.empty() ? cl.scene : cl.pista;
    if (!pista.empty() && Resources::TextExists("Pistas/" + pista)) {
      error = PistaDescripcion::ProblemaDeCarga(pista);
      valido = error.empty();
    }
  }
  if (!valido) {
    std::fprintf(stderr, "largada: %s\n", error.c_str());
    exitCode = 2;
    Prefs::Close();
    return false;
  }
  elecciones.Guardar();
  if (!cl.nombre.empty()) Claves::NombreJugador.Guardar(cl.nombre);
  if (cl.seed) Random::InitState(*cl.seed);
  if (cargarEscena) SceneManager::LoadScene(cl.scene.empty() ? DefaultScene() : cl.scene);
  return true;
}

int Application::Run(const CommandLine& given) {
  const bool conVentana = !given.arbol && !given.headless && Window::DisplayAvailable();
  // Only the windowed game uses the player's own data folder by default: a
  // headless run or a scene inspection gets a fresh one unless --datos says.
  CommandLine cl = given;
  std::optional<CarpetaTemporal> temporal;
  if (!conVentana && cl.dataDir.empty()) {
    temporal.emplace();
    cl.dataDir = temporal->path;
  }
  int code = 0;
  if (cl.arbol)
    code = RunTree(cl);
  else if (cl.headless)
    code = RunHeadless(cl, nullptr);
  else if (!conVentana)
    code = RunHeadless(cl, "no hay pantalla");
  else
    code = RunWindowed(cl);
  // The last scene ends here, while every engine service is still alive:
  // left to the end of the process, its components would be torn down after
  // services they use (sound) were already gone.
  Engine::Get().Reset();
  AudioSystem::Shutdown();
  return code;
}

int Application::RunHeadless(const CommandLine& cl, const char* why) {
  if (why) std::fprintf(stderr, "largada: %s; se corre la demostración sin ventana\n", why);
  // Nothing is drawn: what only places things for the picture is skipped.
  struct SinDibujo {
    SinDibujo() { Engine::Get().drawsFrames = false; }
    ~SinDibujo() { Engine::Get().drawsFrames = true; }
  } sinDibujo;
  int code = 0;
  if (!Prepare(cl, code, false)) return code;
  if (!cl.audioFile.empty()) AudioSystem::StartCapture(kSegundosAudioArchivo);
  // Without a scene named on the command line the run is a whole visit to a
  // track, as a player makes it from the menu.
  if (cl.scene.empty() && SceneManager::Exists("CargandoEscenas")) {
    code = CarreraSinVentana::Correr(cl);
    if (!cl.audioFile.empty() && !AudioSystem::WriteCapture(cl.audioFile) && code == 0) code = 1;
    Prefs::Close();
    return code;
  }
  const std::string scene = cl.scene.empty() ? DefaultScene() : cl.scene;
  SceneManager::LoadScene(scene);
  const int frames = cl.frames >= 0 ? cl.frames : CommandLine::kHeadlessDefaultFrames;
  Engine& engine = Engine::Get();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    engine.Frame(static_cast<float>(cl.frameSeconds));
    AudioSystem::AdvanceCapture(static_cast<float>(cl.frameSeconds));
  }
  if (!cl.audioFile.empty() && !AudioSystem::WriteCapture(cl.audioFile)) code = 1;
  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const size_t autos =
      GameObject::FindGameObjectsWithTag("AutoPlayer").size() + GameObject::FindGameObjectsWithTag("AutoIA").size();
  std::printf(
      "{\"escena\":\"%s\",\"cuadros\":%d,\"pasosFisica\":%d,\"autos\":%zu,\"segundosSimulados\":%.3f,"
      "\"segundosReales\":%.3f}\n",
      SceneManager::GetActiveSceneName().c_str(), engine.frameCount, engine.stepCount, autos, engine.time, real);
  Prefs::Close();
  return code;
}

int Application::RunTree(const CommandLine& cl) {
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
      cl,
      [&cl](int& code) {
        // A track named without a scene opens that race as the menu would:
        // through the loading scene. With no track named the game opens in
        // the menu, which makes its own start checks.
        const bool directa = cl.scene.empty() && !cl.pista.empty() && SceneManager::Exists("CargandoEscenas");
        if (!Prepare(cl, code, !directa)) return false;
        if (directa) {
          CargaNiveles::SetearEscena(cl.pista);
          CargaNiveles::SetearCircuito(cl.pista);
          SceneManager::LoadScene("CargandoEscenas");
        }
        return true;
      },
      [&cl] { return RunHeadless(cl, "no se pudo abrir la ventana"); });
}
