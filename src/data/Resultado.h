#pragma once

#include <string>
#include <string_view>
#include <utility>

// One lap record: a time and who set it.
struct Resultado {
  float tiempo = 0.f;  // lap time in s
  std::string id;      // a car entry id, or "VORName" + a name shown as is ("00NOID", "Jugador" only in memory)

  Resultado() = default;
  Resultado(float tiempoX, std::string idX) : tiempo(tiempoX), id(std::move(idX)) {}

  static constexpr std::string_view kPrefijoNombre = "VORName";
  // True when the id's first seven characters are "VORName".
  bool EsNombreLiteral() const { return id.compare(0, kPrefijoNombre.size(), kPrefijoNombre) == 0; }
  // The name after "VORName" (empty for other ids).
  std::string NombreLiteral() const { return EsNombreLiteral() ? id.substr(kPrefijoNombre.size()) : std::string(); }

  template <class V>
  void Fields(V& v) {
    v("tiempo", tiempo);
    v("id", id);
  }
};
