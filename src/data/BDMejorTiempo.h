#pragma once

#include <vector>

#include "data/MejorTiempo.h"

// A list of best laps; no file of the game uses it.
struct BDMejorTiempo {
  std::vector<MejorTiempo> tiempos;  // one per track

  template <class V>
  void Fields(V& v) {
    v("tiempos", tiempos);
  }
};
