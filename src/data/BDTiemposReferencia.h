#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/TiempoReferencia.h"

// A category's reference lap times ("Json/Tiempos referencia/" + category id).
struct BDTiemposReferencia {
  std::vector<TiempoReferencia> tiempos;  // one per track

  // First entry whose circuito equals circuitoX; null when none.
  TiempoReferencia* BuscarPorCircuito(std::string_view circuitoX);
  const TiempoReferencia* BuscarPorCircuito(std::string_view circuitoX) const;

  static std::string Ruta(std::string_view categoriaId);
  static bool Cargar(std::string_view categoriaId, BDTiemposReferencia& destino);

  template <class V>
  void Fields(V& v) {
    v("tiempos", tiempos);
  }
};
