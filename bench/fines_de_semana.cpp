// Soak: whole race weekends in a row in one process (qualifying, heat and
// final with the bot driving and 10 computer-driven cars), each through the
// loading scene and back out through the HUD's exit button, as the headless
// visits run them. Prints the resident memory after each weekend; built in
// the sanitizer build (-DLARGADA_SANITIZE=ON -DLARGADA_BENCH=ON) it also
// shows that nothing leaks or goes wrong. Run: build/fines_de_semana [weekends, default 20].
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/VisitaPista.h"
#include "data/Claves.h"
#include "menu/CargaNiveles.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"

namespace {
double MemoriaResidenteMB() {
  std::ifstream statm("/proc/self/statm");
  long total = 0, residente = 0;
  statm >> total >> residente;
  return static_cast<double>(residente) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
}  // namespace

int main(int argc, char** argv) {
  const int veces = argc > 1 ? std::atoi(argv[1]) : 20;
  Log::SetQuiet(true);
  std::string dir = (std::filesystem::temp_directory_path() / "largada-soak-XXXXXX").string();
  if (!mkdtemp(dir.data())) return 1;
  Files::SetPersistentDataPath(dir);
  Prefs::Open(dir + "/preferencias.db");
  Random::InitState(11);
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);
  Claves::OpcionesVueltas.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);
  int fallas = 0;
  double primera = 0.0;
  for (int i = 0; i < veces; ++i) {
    CargaNiveles::SetearEscena("Toay");
    CargaNiveles::SetearCircuito("Toay");
    VisitaPista visita;
    std::string error;
    const bool ok = visita.Correr("Toay", 0.02f, 4, -1, error);
    if (!ok || visita.sesiones.size() != 3) ++fallas;
    const double mb = MemoriaResidenteMB();
    if (i == 0) primera = mb;
    std::printf("fin de semana %2d: %s, %zu sesiones, %.1f s reales, memoria %.1f MB\n", i + 1, ok ? "bien" : error.c_str(),
                visita.sesiones.size(), visita.segundosReales, mb);
  }
  std::printf("memoria tras el primero %.1f MB, tras el último %.1f MB; fines de semana fallidos: %d\n", primera,
              MemoriaResidenteMB(), fallas);
  Engine::Get().Reset();
  Prefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return fallas == 0 ? 0 : 1;
}
