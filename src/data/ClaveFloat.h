#pragma once

// A float preference key with the default its readers pass.
struct ClaveFloat {
  const char* nombre;  // key in the preference store
  float defecto;       // value read when the key is absent

  float Leer() const;
  float Leer(float otroDefecto) const;  // for readers whose default is a scene setting
  void Guardar(float valor) const;
};
