#pragma once

#include <string_view>
#include <vector>

#include "data/Circuito.h"

// The track list ("Json/VORCircuitos").
struct BDCircuitos {
  std::vector<Circuito> circuitos;  // catalogue order, active or not

  // The track at that position of circuitos (not by key); null out of range.
  Circuito* GetCircuitoPorID(int indice);
  const Circuito* GetCircuitoPorID(int indice) const;

  static constexpr const char* kRuta = "Json/VORCircuitos";
  static bool Cargar(BDCircuitos& destino);

  template <class V>
  void Fields(V& v) {
    v("circuitos", circuitos);
  }
};
