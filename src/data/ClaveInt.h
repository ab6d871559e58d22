#pragma once

#include <string_view>

// An integer preference key with the default its readers pass.
struct ClaveInt {
  const char* nombre;  // key in the preference store
  int defecto;         // value read when the key is absent

  int Leer() const;
  int Leer(int otroDefecto) const;  // for readers that pass their own default
  void Guardar(int valor) const;
};
