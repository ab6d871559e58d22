#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Resultado.h"

// A track's lap records ("Json/Resultados reales/" + track key), in any order.
struct BDResultado {
  std::vector<Resultado> clasificacion;  // readers sort by tiempo

  static std::string Ruta(std::string_view circuitoKey);
  static bool Cargar(std::string_view circuitoKey, BDResultado& destino);

  template <class V>
  void Fields(V& v) {
    v("clasificacion", clasificacion);
  }
};
