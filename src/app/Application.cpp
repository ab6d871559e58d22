#include "app/Application.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/ArbolEscena.h"
#include "app/CommandLine.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Window.h"

namespace {
// The scene the game opens in: the menu once it exists, the empty demo before.
std::string DefaultScene() {
  if (SceneManager::Exists("Menu")) return "Menu";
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
  std::printf("{\"escena\":\"%s\",\"cuadros\":%d,\"pasosFisica\":%d,\"segundosSimulados\":%.3f,\"segundosReales\":%.3f}\n",
              SceneManager::GetActiveSceneName().c_str(), engine.frameCount, engine.stepCount, engine.time, real);
  Prefs::Close();
  return 0;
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
  Window window;
  if (!window.Open("Largada", 1280, 720)) return RunHeadless(cl, "no se pudo abrir la ventana");
  int code = 0;
  if (!Prepare(cl, code)) return code;
  Engine& engine = Engine::Get();
  double last = Window::Now();
  for (int frame = 0; cl.frames < 0 || frame < cl.frames; ++frame) {
    if (!window.PumpEvents()) break;
    double now = Window::Now();
    float dt = static_cast<float>(now - last);
    last = now;
    engine.Frame(dt > 0.25f ? 0.25f : dt);
    window.Clear(0.05f, 0.07f, 0.1f);
    bool lastFrame = cl.frames >= 0 && frame + 1 == cl.frames;
    if (lastFrame && !cl.capture.empty() && !window.Capture(cl.capture))
      Log::Error("No se pudo guardar la captura " + cl.capture);
    window.Present();
    // Vsync may do nothing (a virtual display): pace to the target rate.
    if (engine.targetFrameRate > 0) {
      double budget = 1.0 / engine.targetFrameRate - (Window::Now() - now);
      Window::SleepSeconds(budget);
    }
  }
  Prefs::Close();
  return 0;
}
