#pragma once

#include <vector>

#include "data/Piloto.h"

// The driver gear list ("Json/VORPiloto"): suits and helmets.
struct BDPilotos {
  std::vector<Piloto> ropa;    // suits; the stored suit choice indexes this
  std::vector<Piloto> cascos;  // helmets; the stored helmet choice indexes this

  static constexpr const char* kRuta = "Json/VORPiloto";
  static bool Cargar(BDPilotos& destino);

  template <class V>
  void Fields(V& v) {
    v("ropa", ropa);
    v("cascos", cascos);
  }
};
