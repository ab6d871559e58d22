#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && out >= lo && out <= hi;
}

bool ParseSeconds(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out) && out > 0.0 && out <= 1.0;
}
}  // namespace

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  out = CommandLine{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "Falta el valor de " + a;
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--cuadros") {
      long long n;
      if (!value(v)) return false;
      if (!ParseInt(v, 0, 100000000, n)) {
        error = "Valor inválido para --cuadros: '" + v + "' (un entero de 0 en adelante)";
        return false;
      }
      out.frames = static_cast<int>(n);
    } else if (a == "--paso") {
      if (!value(v)) return false;
      if (!ParseSeconds(v, out.frameSeconds)) {
        error = "Valor inválido para --paso: '" + v + "' (segundos, mayor que 0 y hasta 1)";
        return false;
      }
    } else if (a == "--datos") {
      if (!value(v)) return false;
      out.dataDir = v;
    } else if (a == "--semilla") {
      long long n;
      if (!value(v)) return false;
      if (!ParseInt(v, 0, 4294967295LL, n)) {
        error = "Valor inválido para --semilla: '" + v + "' (un entero de 0 a 4294967295)";
        return false;
      }
      out.seed = static_cast<uint32_t>(n);
    } else if (a == "--escena") {
      if (!value(v)) return false;
      out.scene = v;
    } else if (a == "--arbol") {
      out.arbol = true;
    } else if (a == "--captura") {
      if (!value(v)) return false;
      out.capture = v;
    } else {
      error = "Opción desconocida: " + a;
      return false;
    }
  }
  return true;
}

std::string CommandLine::HelpText() {
  return "Uso: largada [opciones]\n"
         "\n"
         "Sin opciones abre el juego en una ventana.\n"
         "\n"
         "  --headless          corre las escenas sin ventana ni sonido, tan rápido como se pueda,\n"
         "                      e imprime un resumen en JSON\n"
         "  --cuadros N         cantidad de cuadros a correr (sin ventana: 600 si no se indica)\n"
         "  --paso S            segundos simulados por cuadro sin ventana (por defecto 1/60)\n"
         "  --escena NOMBRE     escena con la que empezar\n"
         "  --semilla N         fija la semilla del generador aleatorio\n"
         "  --datos DIR         carpeta de preferencias y archivos guardados\n"
         "  --captura ARCHIVO   guarda el último cuadro dibujado como PNG (con ventana)\n"
         "  --arbol             arma la escena, corre su primer cuadro e imprime su árbol de objetos en JSON\n"
         "  --version           muestra la versión\n"
         "  --help              muestra esta ayuda\n";
}
