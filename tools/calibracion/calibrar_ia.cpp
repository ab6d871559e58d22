// Measures the AI's lap times on every track, in every category, at the
// lowest and the highest difficulty the options offer, and writes them to
// tools/calibracion/tiempos_ia.json. tools/generar_catalogo.py turns that file
// into the reference times (qualifying times drawn for the AI) and the lap
// records of every track.
//
//   build/calibrar_ia                  # every track and category
//   build/calibrar_ia Toay QX2023      # only what is named (the rest is kept)

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "MedicionIA.h"
#include "data/BDCategorias.h"
#include "data/BDCircuitos.h"
#include "platform/JsonValue.h"
#include "platform/Log.h"

namespace {
constexpr int kDificultadBaja = 50;   // lowest difficulty offered: the qualifying draw's lower end
constexpr int kDificultadAlta = 120;  // highest difficulty offered: its upper end
// Difficulties measured. The AI's pace is not linear in the difficulty (it
// gains less and less towards the top), while the qualifying draw
// interpolates linearly between the two reference times; so the times
// written are the ends of the least-squares line through all of these,
// which keeps the draw within a few percent of the real pace everywhere
// (at the default 90 too) instead of exact at the ends only.
constexpr int kDificultades[] = {50, 70, 90, 105, 120};
constexpr uint32_t kSemilla = 2027;

struct Par {
  float baja = 0.0f, alta = 0.0f;
};
using Tabla = std::map<std::string, std::map<std::string, Par>>;  // category -> track -> times

// Reads the previous file so a partial run keeps the rest.
Tabla Leer(const std::string& ruta) {
  Tabla t;
  std::ifstream f(ruta);
  if (!f) return t;
  std::stringstream ss;
  ss << f.rdbuf();
  JsonValue raiz;
  std::string error;
  if (!JsonValue::Parse(ss.str(), raiz, error)) return t;
  const JsonValue* tiempos = raiz.Member("tiempos");
  if (!tiempos) return t;
  const auto numero = [](const JsonValue* v) {
    return static_cast<float>(v->type == JsonValue::Type::Int ? static_cast<double>(v->integer) : v->number);
  };
  for (const auto& [cat, pistas] : tiempos->members)
    for (const auto& [pista, par] : pistas.members) {
      const JsonValue* b = par.Member("baja");
      const JsonValue* a = par.Member("alta");
      if (b && a && b->isNumber() && a->isNumber()) t[cat][pista] = {numero(b), numero(a)};
    }
  return t;
}

void Escribir(const std::string& ruta, const Tabla& t) {
  std::ofstream f(ruta);
  f << "{\n  \"dificultadBaja\": " << kDificultadBaja << ",\n  \"dificultadAlta\": " << kDificultadAlta
    << ",\n  \"tiempos\": {";
  bool primeraCat = true;
  for (const auto& [cat, pistas] : t) {
    f << (primeraCat ? "" : ",") << "\n    \"" << cat << "\": {";
    primeraCat = false;
    bool primera = true;
    for (const auto& [pista, par] : pistas) {
      char linea[160];
      std::snprintf(linea, sizeof linea, "%s\n      \"%s\": {\"baja\": %.3f, \"alta\": %.3f}", primera ? "" : ",",
                    pista.c_str(), par.baja, par.alta);
      f << linea;
      primera = false;
    }
    f << "\n    }";
  }
  f << "\n  }\n}\n";
}
}  // namespace

int main(int argc, char** argv) {
  Log::SetQuiet(true);
  std::set<std::string> pedidos;
  for (int i = 1; i < argc; ++i) pedidos.insert(argv[i]);
  const std::string ruta = std::string(LARGADA_SOURCE_DIR) + "/tools/calibracion/tiempos_ia.json";
  Tabla tabla = Leer(ruta);
  BDCircuitos circuitos;
  BDCategorias categorias;
  if (!BDCircuitos::Cargar(circuitos) || !BDCategorias::Cargar(categorias)) {
    std::fprintf(stderr, "calibrar_ia: no se pudo leer el catálogo\n");
    return 1;
  }
  int fallos = 0;
  for (const Categoria& c : categorias.categorias) {
    if (!pedidos.empty() && !pedidos.count(c.json) && pedidos.size() > 1) continue;
    for (const Circuito& p : circuitos.circuitos) {
      if (!pedidos.empty() && !pedidos.count(p.key)) continue;
      std::printf("%-12s %-11s", c.json.c_str(), p.key.c_str());
      double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
      bool completa = true;
      for (int d : kDificultades) {
        const MedicionIA::Resultado r = MedicionIA::Medir(p.key, c.json, d, kSemilla);
        std::printf("  %d: %7.3f%s", d, r.mediana, r.ok ? "" : " (incompleta)");
        if (!r.ok) {
          completa = false;
          continue;
        }
        n += 1;
        sx += d;
        sy += r.mediana;
        sxx += static_cast<double>(d) * d;
        sxy += d * static_cast<double>(r.mediana);
      }
      const double den = n * sxx - sx * sx;
      if (!completa || n < 2 || den == 0) {
        std::printf("\n");
        ++fallos;
        continue;
      }
      const double pendiente = (n * sxy - sx * sy) / den;
      const double base = (sy - pendiente * sx) / n;
      const Par par{static_cast<float>(base + pendiente * kDificultadBaja),
                    static_cast<float>(base + pendiente * kDificultadAlta)};
      std::printf("  -> baja %7.3f alta %7.3f\n", par.baja, par.alta);
      tabla[c.json][p.key] = par;
    }
  }
  Escribir(ruta, tabla);
  std::printf("escrito %s\n", ruta.c_str());
  return fallos == 0 ? 0 : 1;
}
