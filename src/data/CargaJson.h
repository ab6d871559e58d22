#pragma once

#include <string>
#include <string_view>

#include "platform/JsonMapper.h"

// Loads a catalogue text resource by path and maps it onto its root record.
// A missing resource or text that does not map (malformed JSON, a member of
// the wrong type, a root that is not an object) writes one log line naming
// the path and the reason, leaves the record empty and answers false: the
// operation that needed the content does not go on.
class CargaJson {
 public:
  template <class T>
  static bool Cargar(std::string_view ruta, T& destino) {
    std::string texto;
    if (!LeerTexto(ruta, texto)) {
      destino = T{};
      return false;
    }
    std::string error;
    if (!Json::FromText(texto, destino, &error)) {
      Fallo(ruta, error);
      return false;
    }
    return true;
  }

  // Writes the content-error line for a resource.
  static void Fallo(std::string_view ruta, std::string_view motivo);

 private:
  static bool LeerTexto(std::string_view ruta, std::string& texto);
};
