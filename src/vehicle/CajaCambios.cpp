/*
 * Stateless gear arithmetic: Decidir edits the caller's gear by one step or drops it to first, and
 * Revoluciones derives the revolutions from gear and speed without remembering earlier calls.
 */
#include "vehicle/CajaCambios.h"

#include <algorithm>
#include <cmath>

bool CajaCambios::Decidir(int& cambio, int cantidad, float velocidad, int rpm, int rpmSubir, int rpmBajar) {
  if (velocidad < 1.0f) {
    const bool cambia = cambio != 1;
    cambio = 1;
    return cambia;
  }
  if (rpm > rpmSubir) {
    if (cambio >= cantidad) return false;
    ++cambio;
    return true;
  }
  if (cambio >= 2 && rpm < rpmBajar) {
    --cambio;
    return true;
  }
  return false;
}

int CajaCambios::Revoluciones(int cambio, int cantidad, const std::vector<int>* velocidades, int velocidadMaxima,
                              float velocidad, int minimas, int corte) {
  const bool tabla = velocidades && cambio >= 1 && cambio < cantidad && cambio - 1 < static_cast<int>(velocidades->size());
  const float d = static_cast<float>(tabla ? (*velocidades)[static_cast<size_t>(cambio - 1)] : velocidadMaxima);
  // With idle 1000, cut 7000 and a gear that tops out at 80, speed 40 gives 0.5 and so 4000.
  const float fraccion = d > 0.0f ? std::clamp(velocidad / d, 0.0f, 1.0f) : 0.0f;
  const float rpm = static_cast<float>(minimas) + static_cast<float>(corte - minimas) * fraccion;
  return static_cast<int>(std::nearbyint(rpm));
}
