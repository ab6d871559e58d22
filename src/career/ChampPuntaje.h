#pragma once

#include <string>
#include <utility>

// One standings row of a championship: an entry and its points so far.
struct ChampPuntaje {
  std::string idPiloto;        // car entry id of an AI entry, or "IDPlayer" for the player
  float puntosActuales = 0.0f;  // championship points so far

  ChampPuntaje() = default;
  explicit ChampPuntaje(std::string idX) : idPiloto(std::move(idX)) {}

  template <class V>
  void Fields(V& v) {
    v("idPiloto", idPiloto);
    v("puntosActuales", puntosActuales);
  }
};
