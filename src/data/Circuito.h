#pragma once

#include <string>

// One track.
struct Circuito {
  std::string nombre;     // display name
  std::string provincia;  // province or region, shown as is
  std::string pais;       // country, shown as is
  int longitud = 0;       // length in metres, shown followed by "m"
  std::string key;        // track id: race scene name and asset name
  int precio = 0;         // price in game money
  int activado = 0;       // 1: in the active-track list; any other value leaves it out

  bool Activo() const { return activado == 1; }

  template <class V>
  void Fields(V& v) {
    v("nombre", nombre);
    v("provincia", provincia);
    v("pais", pais);
    v("longitud", longitud);
    v("key", key);
    v("precio", precio);
    v("activado", activado);
  }
};
