#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Auto.h"

// The car list of one category ("Json/Autos/" + category id). A car's index
// in autos is what the stored car choice and championship entries hold.
struct BDAutos {
  std::vector<Auto> autos;  // catalogue order

  // First car whose id equals idX; null when none.
  Auto* GetAutoPorID(std::string_view idX);
  const Auto* GetAutoPorID(std::string_view idX) const;

  static std::string Ruta(std::string_view categoriaId);
  // Loads a category's car list; false (one log line, empty list) on a content error.
  static bool Cargar(std::string_view categoriaId, BDAutos& destino);

  template <class V>
  void Fields(V& v) {
    v("autos", autos);
  }
};
