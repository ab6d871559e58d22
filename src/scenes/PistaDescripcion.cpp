/*
 * Turns a track's JSON resource into a PistaDescripcion and refuses one whose parts do not fit
 * together. Cargar parses into a local object, asks Problema for the first inconsistency, and
 * fills the caller's object only when there is none.
 */
#include "scenes/PistaDescripcion.h"

#include "platform/JsonMapper.h"
#include "platform/Log.h"
#include "platform/Resources.h"

// Resets out before anything can fail, so after a false return the caller holds defaults, not the
// previous track.
bool PistaDescripcion::Cargar(std::string_view key, PistaDescripcion& out) {
  out = PistaDescripcion{};
  const std::string ruta = "Pistas/" + std::string(key);
  auto texto = Resources::LoadText(ruta);
  if (!texto) {
    Log::Error("Pista no encontrada: " + ruta);
    return false;
  }
  std::string error;
  PistaDescripcion leida;
  if (!Json::FromText(*texto, leida, &error)) {
    Log::Error("Pista malformada " + ruta + ": " + error);
    return false;
  }
  std::string problema = leida.Problema();
  if (!problema.empty()) {
    Log::Error("Pista inconsistente " + ruta + ": " + problema);
    return false;
  }
  out = std::move(leida);
  return true;
}

// Stops at the first failed check. Cargar puts the returned text in its log line.
std::string PistaDescripcion::Problema() const {
  if (muestras.size() < 3) return "menos de 3 muestras de asfalto";
  // The curve is closed, so its last segment ends on the first point and each segment adds three:
  // 12 points pass, 13 fail.
  if (bezierCentro.size() < 3 || bezierCentro.size() % 3 != 0) return "la línea central no forma segmentos enteros";
  if (fastline.size() < 2) return "la línea de carrera tiene menos de 2 nodos";
  if (caminoBoxes.size() < 2) return "el camino de boxes tiene menos de 2 nodos";
  if (waypointLargada < 0 || waypointLargada >= static_cast<int>(fastline.size())) return "waypointLargada fuera de rango";
  if (idEntradaBoxes < 0 || idEntradaBoxes >= static_cast<int>(caminoBoxes.size())) return "idEntradaBoxes fuera de rango";
  if (carril.size() < 2) return "la calle de boxes tiene menos de 2 muestras";
  if (boxes.empty() || grilla.empty() || largadaMovimiento.empty()) return "faltan lugares de largada";
  for (const SuperficieDescripcion& s : superficies)
    if (s.colorParticulas.size() != 4) return "el color de la superficie " + s.nombre + " no tiene 4 componentes";
  for (const VolumenDescripcion& v : volumenes) {
    // Written as a negation so that a NaN size is refused too.
    if (!(v.ancho > 0 && v.alto > 0 && v.largo > 0)) return "el volumen " + v.nombre + " no tiene tamaño";
    // Only these two tags index the racing line. With 40 nodes their id must be 0 to 39, so the
    // default -1 is refused; other tags get limite -1 and skip the check.
    int limite = v.tag == "VORWPSalidaBox" || v.tag == "VORWPLinea" ? static_cast<int>(fastline.size()) : -1;
    if (limite > 0 && (v.id < 0 || v.id >= limite)) return "el volumen " + v.nombre + " apunta a un nodo inexistente";
  }
  return {};
}
