#pragma once

#include <vector>

// The gearbox the player's car and the computer-driven cars share: which gear
// to be in, and the engine's revolutions on it. Speeds in the game's speed
// units (those of the cars' speed read-outs).
class CajaCambios {
 public:
  // One gear decision: back to first below 1 speed unit, one up past
  // rpmSubir while a gear is left, one down below rpmBajar from second or
  // higher. True when the gear changed.
  static bool Decidir(int& cambio, int cantidad, float velocidad, int rpm, int rpmSubir, int rpmBajar);
  // The revolutions on the gear: idle to the cut with the speed's share of
  // the speed at which this gear reaches the cut (velocidades[cambio - 1];
  // the top speed on the last gear or without an entry), halfway values
  // rounded to the even integer.
  static int Revoluciones(int cambio, int cantidad, const std::vector<int>* velocidades, int velocidadMaxima,
                          float velocidad, int minimas, int corte);
};
