/*
 * Fetches resource text and logs failures for the Cargar template, which adds the JSON mapping
 * between the two.
 */
#include "data/CargaJson.h"

#include <optional>

#include "platform/Log.h"
#include "platform/Resources.h"

void CargaJson::Fallo(std::string_view ruta, std::string_view motivo) {
  std::string linea = "Error de contenido en \"";
  linea += ruta;
  linea += "\": ";
  linea += motivo;
  Log::Error(linea);
}

bool CargaJson::LeerTexto(std::string_view ruta, std::string& texto) {
  std::optional<std::string> leido = Resources::LoadText(ruta);
  if (!leido) {
    Fallo(ruta, "no existe el recurso");
    return false;
  }
  // Reached on success alone: a missing resource leaves texto as it was.
  texto = std::move(*leido);
  return true;
}
