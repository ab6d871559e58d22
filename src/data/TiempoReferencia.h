#pragma once

#include <string>

// Reference lap times of one track for one category, for the computer drivers' qualifying.
struct TiempoReferencia {
  std::string circuito;              // track key
  float tiempoDificultadBaja = 0.f;  // lap time in s at the lowest difficulty
  float tiempoDificultadAlta = 0.f;  // lap time in s at the highest difficulty

  template <class V>
  void Fields(V& v) {
    v("circuito", circuito);
    v("tiempoDificultadBaja", tiempoDificultadBaja);
    v("tiempoDificultadAlta", tiempoDificultadAlta);
  }
};
