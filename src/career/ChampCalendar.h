#pragma once

#include <string>
#include <utility>

// One race of a championship calendar.
struct ChampCalendar {
  std::string idCircuito;  // key of the track raced

  ChampCalendar() = default;
  explicit ChampCalendar(std::string idX) : idCircuito(std::move(idX)) {}

  template <class V>
  void Fields(V& v) {
    v("idCircuito", idCircuito);
  }
};
