/*
 * Turns a track's JSON resource into a description and accepts it only if it passes a chain of
 * checks, with an empty string meaning success throughout. Loading and the silent query share one
 * reader, so both reach the same verdict; they differ in whether the message is logged. After
 * parsing, a generic visitor walks the fields through the same Fields methods the JSON mapper
 * uses, and then come the hand-written rules on counts, indices and sizes. The first problem found
 * ends the work.
 */
#include "scenes/PistaDescripcion.h"

#include <cmath>
#include <type_traits>

#include "platform/JsonMapper.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace {

// Tells vectors apart at compile time, so that the walk can pick its list branch.
template <class T>
struct EsLista : std::false_type {};
template <class T, class A>
struct EsLista<std::vector<T, A>> : std::true_type {};

// Walks every field of a description and stops at the first number that is
// not finite or lies beyond what any track could hold, or a list too long to
// be a track's: content like that would make the builder loop or allocate
// without end.
struct Revisor {
  std::string problema;
  std::string ruta;

  // Picks a branch by the field's type. Integers, booleans and strings match none and pass through
  // unchecked, so index fields need their own tests in Problema.
  template <class T>
  void Valor(const std::string& donde, T& v) {
    if (!problema.empty()) return;
    if constexpr (std::is_floating_point_v<T>) {
      // The finite test is needed because a NaN compares false with the limit and would slip past
      // it.
      if (!std::isfinite(v) || std::fabs(v) > PistaDescripcion::kCoordenadaMaxima)
        problema = "el número " + donde + " no es finito o está fuera de rango";
    } else if constexpr (EsLista<T>::value) {
      if (v.size() > PistaDescripcion::kElementosMaximos) {
        problema = "la lista " + donde + " es demasiado larga";
        return;
      }
      for (size_t i = 0; i < v.size() && problema.empty(); ++i) Valor(donde + "[" + std::to_string(i) + "]", v[i]);
    } else if constexpr (requires(T& t, Revisor& r) { t.Fields(r); }) {
      // The prefix is restored afterwards so that sibling fields get the right path. For the
      // fourth sample, "muestras[3]" becomes the prefix "muestras[3]." and its field x is reported
      // as "muestras[3].x".
      std::string antes = ruta;
      ruta = donde + ".";
      v.Fields(*this);
      ruta = antes;
    }
  }
  template <class T>
  void operator()(const char* nombre, T& v) {
    Valor(ruta + nombre, v);
  }
};

// Reads and checks a description: empty when it can be built, else the one line to report.
std::string Leer(std::string_view key, PistaDescripcion& out) {
  // Cleared first and filled only after every check, so a failed load leaves defaults rather than
  // the previous track or half-read data.
  out = PistaDescripcion{};
  const std::string ruta = "Pistas/" + std::string(key);
  auto texto = Resources::LoadText(ruta);
  if (!texto) return "Pista no encontrada: " + ruta;
  std::string error;
  PistaDescripcion leida;
  if (!Json::FromText(*texto, leida, &error)) return "Pista malformada " + ruta + ": " + error;
  std::string problema = leida.Problema();
  if (!problema.empty()) return "Pista inconsistente " + ruta + ": " + problema;
  out = std::move(leida);
  return {};
}

}  // namespace

bool PistaDescripcion::Cargar(std::string_view key, PistaDescripcion& out) {
  std::string problema = Leer(key, out);
  if (problema.empty()) return true;
  Log::Error(problema);
  return false;
}

std::string PistaDescripcion::ProblemaDeCarga(std::string_view key) {
  PistaDescripcion d;
  return Leer(key, d);
}

std::string PistaDescripcion::Problema() const {
  Revisor revisor;
  // The walk only reads; Fields is shared with the JSON mapper, which needs it non-const.
  const_cast<PistaDescripcion*>(this)->Fields(revisor);
  // Must come first: the rules below can then assume finite numbers and list sizes that fit in an
  // int.
  if (!revisor.problema.empty()) return revisor.problema;
  if (muestras.size() < 3) return "menos de 3 muestras de asfalto";
  // Each segment takes three points: 12 points make 4 segments, while 13 are refused.
  if (bezierCentro.size() < 3 || bezierCentro.size() % 3 != 0) return "la línea central no forma segmentos enteros";
  if (fastline.size() < 2) return "la línea de carrera tiene menos de 2 nodos";
  if (caminoBoxes.size() < 2) return "el camino de boxes tiene menos de 2 nodos";
  if (waypointLargada < 0 || waypointLargada >= static_cast<int>(fastline.size())) return "waypointLargada fuera de rango";
  if (idEntradaBoxes < 0 || idEntradaBoxes >= static_cast<int>(caminoBoxes.size())) return "idEntradaBoxes fuera de rango";
  if (carril.size() < 2) return "la calle de boxes tiene menos de 2 muestras";
  if (boxes.empty() || grilla.empty() || largadaMovimiento.empty()) return "faltan lugares de largada";
  if (!(anchoPista >= kAnchoMinimo && anchoPista <= kAnchoMaximo)) return "anchoPista fuera de rango";
  if (!(longitud > 0 && longitudGenerada > 0)) return "la pista no tiene longitud";
  for (const MuestraPista& m : muestras)
    if (!(m.escapeIzq >= 0 && m.escapeDer >= 0 && m.escapeIzq <= kMedidaMaxima && m.escapeDer <= kMedidaMaxima))
      return "un escape fuera de rango";
  for (const MuestraCarril& c : carril)
    if (!(c.medioAncho > 0 && c.medioAncho <= kMedidaMaxima && c.playa >= 0 && c.playa <= kMedidaMaxima &&
          std::fabs(c.interior) <= kMedidaMaxima))
      return "la calle de boxes tiene una medida fuera de rango";
  for (const SuperficieDescripcion& s : superficies)
    if (s.colorParticulas.size() != 4) return "el color de la superficie " + s.nombre + " no tiene 4 componentes";
  for (const VolumenDescripcion& v : volumenes) {
    if (!(v.ancho > 0 && v.alto > 0 && v.largo > 0)) return "el volumen " + v.nombre + " no tiene tamaño";
    if (v.ancho > kMedidaMaxima || v.alto > kMedidaMaxima || v.largo > kMedidaMaxima)
      return "el volumen " + v.nombre + " es demasiado grande";
    // Only these two tags have their id checked as a racing-line index; with 50 nodes, 0 to 49
    // pass. Others get -1, which skips the test, so the default id of -1 is accepted.
    int limite = v.tag == "VORWPSalidaBox" || v.tag == "VORWPLinea" ? static_cast<int>(fastline.size()) : -1;
    if (limite > 0 && (v.id < 0 || v.id >= limite)) return "el volumen " + v.nombre + " apunta a un nodo inexistente";
  }
  for (const BarreraDescripcion& b : barreras)
    if (b.puntos.size() < 2) return "la barrera " + b.nombre + " tiene menos de 2 puntos";
  // Zero sizes are allowed here, unlike for the volumes above.
  for (const ObjetoEscenografia& o : escenografia)
    if (!(o.ancho >= 0 && o.largo >= 0 && o.alto >= 0 && o.ancho <= kMedidaMaxima && o.largo <= kMedidaMaxima &&
          o.alto <= kMedidaMaxima))
      return "el objeto " + o.tipo + " tiene una medida fuera de rango";
  return {};
}
