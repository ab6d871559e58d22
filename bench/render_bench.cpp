// Frame cost of drawing a race: the race scene of a track with a full grid,
// drawn at 1280x720 through the real OpenGL renderer at every quality level.
// Run it on a virtual display, for the software rasteriser on two cores:
//   SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 taskset -c 0,1 build/render_bench
// (or under xvfb-run -a -s "-screen 0 1280x720x24"). It reports frames per
// second; per frame, the time of the draw call sequence (with a software
// rasteriser most of it is the driver drawing), of the engine frame, and of
// the renderer's own scene walk (its CPU work outside the driver); draw calls,
// triangles and heap allocations per frame in steady state.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "data/Claves.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GLRenderer.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/QualitySettings.h"
#include "platform/Random.h"
#include "platform/RenderList.h"
#include "platform/SceneManager.h"
#include "platform/Window.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

int main(int argc, char** argv) {
  std::string pista = argc > 1 ? argv[1] : "Toay";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 120;
  Log::SetQuiet(true);
  Window window;
  if (!window.Open("Largada (medición)", 1280, 720)) {
    std::fprintf(stderr, "render_bench: sin pantalla ni contexto GL\n");
    return 1;
  }
  window.SetVsync(false);
  GLRenderer renderer;
  if (!renderer.Init()) return 1;

  char dir[] = "/tmp/largada-render-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  Files::SetPersistentDataPath(dir);
  Prefs::Open(std::string(dir) + "/preferencias.db");
  Claves::Sesion.Guardar(1);                 // a race weekend: the full field on the grid
  Claves::OpcionesCantidadAutos.Guardar(4);  // the largest field
  Random::InitState(1);
  SceneManager::LoadScene(pista);
  Engine& engine = Engine::Get();
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
  const size_t cars =
      GameObject::FindGameObjectsWithTag("AutoPlayer").size() + GameObject::FindGameObjectsWithTag("AutoIA").size();
  std::printf("pista %s, %zu autos, %dx%d, %s\n", pista.c_str(), cars, window.width(), window.height(),
              renderer.DeviceName());
  std::printf("%-6s %8s %14s %10s %12s %9s %11s %12s\n", "nivel", "fps", "dibujo ms", "juego ms", "recorrido ms",
              "llamadas", "triángulos", "asig/cuadro");
  // The scene walk on its own (what the renderer does on the CPU besides
  // calling GL): the same gathering, into a second list.
  RenderList walk;
  for (int level = 0; level < QualitySettings::levelCount(); ++level) {
    QualitySettings::SetQualityLevel(level);
    for (int i = 0; i < 10; ++i) {  // warm up: uploads, targets
      engine.Frame(1.0f / 60.0f);
      renderer.Draw(window.width(), window.height());
      renderer.Finish();
    }
    double wall = 0, submit = 0, game = 0, gather = 0;
    long allocs = 0;
    for (int i = 0; i < frames; ++i) {
      const double t0 = Now();
      engine.Frame(1.0f / 60.0f);
      const double t1 = Now();
      const long a0 = allocations.load();
      renderer.Draw(window.width(), window.height());
      allocs += allocations.load() - a0;
      const double t2 = Now();
      window.Present();
      renderer.Finish();
      const double t3 = Now();
      const double g0 = Now();
      walk.Build(engine.scene(), 1280.0f / 720.0f);
      gather += Now() - g0;
      game += t1 - t0;
      submit += t2 - t1;
      wall += t3 - t0;
    }
    const auto& s = renderer.stats();
    std::printf("%-6s %8.1f %14.2f %10.2f %12.3f %9d %11d %12.2f\n", QualitySettings::level(level).name,
                frames / (wall - gather), submit / frames * 1000.0, game / frames * 1000.0, gather / frames * 1000.0,
                s.drawCalls, s.triangles, static_cast<double>(allocs) / frames);
  }
  Prefs::Close();
  return 0;
}
