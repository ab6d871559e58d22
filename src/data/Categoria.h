#pragma once

#include <string>

// One racing category.
struct Categoria {
  std::string categoria;           // display name
  int autos = 0;                   // carried in the file; nothing reads it
  int activo = 0;                  // carried in the file; nothing reads it
  bool largadaMovimiento = false;  // heats and finals start rolling
  int cantidadSeries = 0;          // number of heats (a weekend runs one)
  std::string json;                // category id: car list, reference times and livery folder
  bool carrerasActivadas = false;  // carried in the file; nothing reads it

  template <class V>
  void Fields(V& v) {
    v("categoria", categoria);
    v("autos", autos);
    v("activo", activo);
    v("largadaMovimiento", largadaMovimiento);
    v("cantidadSeries", cantidadSeries);
    v("json", json);
    v("carrerasActivadas", carrerasActivadas);
  }
};
