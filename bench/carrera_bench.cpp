// Headless throughput of a race: a final of 22 cars (21 computer-driven and
// the player's, driven by the bot) on the default track, one core. Reports
// simulated seconds per wall second, the cost of one frame and of one
// physics step, heap allocations per frame and per step in steady state, the
// race scene's load time and the peak memory. Run: build/carrera_bench
// [simulated seconds, default 120].
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ContadorAsignaciones.h"
#include "app/PilotoBot.h"
#include "data/Claves.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "race/JXSemaforo.h"

namespace {
using Reloj = std::chrono::steady_clock;
double Segundos(Reloj::time_point a, Reloj::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
  const double simulados = argc > 1 ? std::atof(argv[1]) : 120.0;
  Log::SetQuiet(true);
  std::string dir = (std::filesystem::temp_directory_path() / "largada-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  Files::SetPersistentDataPath(dir);
  Prefs::Close();  // in memory: no disk in the measurement
  Random::InitState(7);
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);    // the final alone
  Claves::OpcionesCantidadAutos.Guardar(4);  // 21 computer-driven cars
  Claves::OpcionesVueltas.Guardar(99);

  Engine& engine = Engine::Get();
  engine.drawsFrames = false;  // as in a headless run: nothing is drawn
  const auto t0 = Reloj::now();
  SceneManager::LoadScene("Toay");
  // The cars are spawned and set up when the scene starts; the wheels' ground
  // grid is built at the first physics step: both count as loading.
  while (engine.stepCount == 0) engine.Frame(1.0f / 60.0f);
  const double carga = Segundos(t0, Reloj::now());
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  const size_t autos = GameObject::FindGameObjectsWithTag("AutoIA").size() + (jugador ? 1 : 0);
  if (jugador && !jugador->GetComponent<PilotoBot>()) jugador->AddComponent<PilotoBot>();

  // Until the lights release the field and a few seconds of racing after.
  JXSemaforo* semaforo = nullptr;
  if (GameObject* m = GameObject::FindWithTag("ManagerPista")) semaforo = m->GetComponent<JXSemaforo>();
  for (int i = 0; i < 60 * 60 && !(semaforo && semaforo->carreraLargada); ++i) engine.Frame(1.0f / 60.0f);
  for (int i = 0; i < 60 * 10; ++i) engine.Frame(1.0f / 60.0f);

  // Throughput at the headless frame length, with allocations counted.
  const double inicioSim = engine.time;
  const int pasos0 = engine.stepCount;
  const int cuadros0 = engine.frameCount;
  const unsigned long long asign0 = contador::Total();
  int cuadrosSinAsignar = 0;
  const auto t1 = Reloj::now();
  while (engine.time - inicioSim < simulados) {
    const unsigned long long antes = contador::Total();
    engine.Frame(1.0f / 60.0f);
    if (contador::Total() == antes) ++cuadrosSinAsignar;
  }
  const double real = Segundos(t1, Reloj::now());
  const double sim = engine.time - inicioSim;
  const int pasos = engine.stepCount - pasos0;
  const int cuadros = engine.frameCount - cuadros0;
  const unsigned long long asign = contador::Total() - asign0;

  // One frame with exactly one physics step, and one frame with none.
  std::vector<double> conPaso, sinPaso;
  for (int i = 0; i < 600; ++i) {
    auto a = Reloj::now();
    engine.Frame(engine.fixedDeltaTime);
    conPaso.push_back(Segundos(a, Reloj::now()));
    a = Reloj::now();
    engine.Frame(0.0f);
    sinPaso.push_back(Segundos(a, Reloj::now()));
  }
  const double frameConPaso = Mediana(conPaso), frameSinPaso = Mediana(sinPaso);

  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  std::printf("autos en pista                      %zu\n", autos);
  std::printf("carga de la escena de carrera       %.3f s\n", carga);
  std::printf("tiempo simulado por segundo real    %.0f x  (%.1f s simulados en %.2f s, cuadros de 1/60 s)\n",
              sim / real, sim, real);
  std::printf("un cuadro con un paso de física     %.1f us\n", frameConPaso * 1e6);
  std::printf("un cuadro sin paso de física        %.1f us\n", frameSinPaso * 1e6);
  std::printf("un paso de física (la diferencia)   %.1f us\n", (frameConPaso - frameSinPaso) * 1e6);
  std::printf("asignaciones por cuadro             %.3f  (%d de %d cuadros sin ninguna)\n",
              static_cast<double>(asign) / cuadros, cuadrosSinAsignar, cuadros);
  std::printf("asignaciones por paso de física     %.3f\n", static_cast<double>(asign) / std::max(pasos, 1));
  std::printf("memoria máxima                      %.1f MB\n", uso.ru_maxrss / 1024.0);
  Engine::Get().Reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}
