#pragma once

#include <string>
#include <string_view>

// A text preference key with the default its readers pass.
struct ClaveTexto {
  const char* nombre;   // key in the preference store
  const char* defecto;  // value read when the key is absent ("" where readers pass none)

  std::string Leer() const;
  std::string Leer(std::string_view otroDefecto) const;  // for readers whose default is a scene setting
  void Guardar(std::string_view valor) const;
};
