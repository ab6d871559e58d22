#pragma once

#include <string>
#include <utility>

// The player's best lap on one track: the content of a best-lap file.
struct MejorTiempo {
  float mejorTiempo = 0.f;  // lap time in s
  std::string circuito;     // track key (the race scene's name)

  MejorTiempo() = default;
  MejorTiempo(float mjX, std::string cX) : mejorTiempo(mjX), circuito(std::move(cX)) {}

  template <class V>
  void Fields(V& v) {
    v("mejorTiempo", mejorTiempo);
    v("circuito", circuito);
  }
};
