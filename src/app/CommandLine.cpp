/*
 * Turns the program's arguments into a CommandLine and supplies the help text. Parse walks the
 * list once from left to right with one branch per flag; two local lambdas fetch a flag's value
 * and check integer ranges, leaning on ParseInt and ParseSeconds. The first problem stops the walk
 * with a message in `error`. Rules that involve two flags wait until the loop has ended, since
 * flags may come in any order. Scene, track, category and car names are taken as plain text,
 * without checking that they exist.
 */
#include "app/CommandLine.h"
#include "platform/Utf8.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {
// Succeeds only if the whole string is a number within lo..hi. "12x" converts to 12 but stops
// before the end, so it is refused, as are an empty string, a leading space or "+", and a number
// too large for long long. `out` may already hold the number when the range check fails, so use it
// only after true.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && out >= lo && out <= hi;
}

// Accepts more than 0 and up to 1 second, exponent form included: "0.02" and "1e-2" pass, "0" and
// "1.5" do not. from_chars also reads "inf" and "nan", hence the finite test.
bool ParseSeconds(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  // The engine steps in 32-bit floats: a value that is 0 or denormal there
  // (1e-40) is no step at all and flushes to 0 in its arithmetic.
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out) && out > 0.0 && out <= 1.0 &&
         std::isnormal(static_cast<float>(out));
}
}  // namespace

std::string CommandLine::Quote(const std::string& arg) { return Utf8::Quote(arg, kMaxQuoted); }

// On false `out` keeps whatever was read before the problem, so the caller must not use it as a
// valid request. When a flag is repeated, the last value wins.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  // Starts from the defaults, so nothing from an earlier parse of the same object survives.
  out = CommandLine{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the flag's value. One that starts with "--" counts as missing, so
    // "--pista --bot" is reported instead of choosing a track called "--bot". A single dash
    // passes, so "--cuadros -5" reaches the range check and gets that message.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        error = "Falta el valor de " + a;
        return false;
      }
      // Moves the loop's own index, so the value is not read again as a flag. `a` stays bound to
      // the flag's element and still names it in later messages.
      v = args[++i];
      if (v.empty()) {
        error = "Valor vacío para " + a;
        return false;
      }
      return true;
    };
    std::string v;
    // An integer flag in lo..hi; `hint` says what is accepted.
    auto integer = [&](long long lo, long long hi, const char* hint, long long& n) {
      // value() has already set the message for a missing or empty value, so it must not be
      // overwritten here.
      if (!value(v)) return false;
      if (ParseInt(v, lo, hi, n)) return true;
      error = "Valor inválido para " + a + ": " + Quote(v) + " (" + hint + ")";
      return false;
    };
    long long n = 0;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this flag, so a bad argument later in the list still makes Parse
      // fail.
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--cuadros") {
      // The upper limit fits in an int, so the cast below loses nothing. 0 is a real request for
      // no frames: RunHeadless uses its default only for a negative count.
      if (!integer(0, 100000000, "un entero de 0 en adelante", n)) return false;
      out.frames = static_cast<int>(n);
    } else if (a == "--paso") {
      if (!value(v)) return false;
      if (!ParseSeconds(v, out.frameSeconds)) {
        error = "Valor inválido para --paso: " + Quote(v) + " (segundos, mayor que 0 y hasta 1)";
        return false;
      }
    } else if (a == "--datos") {
      if (!value(v)) return false;
      out.dataDir = v;
    } else if (a == "--semilla") {
      // The limit is the largest 32-bit unsigned value, so the cast to uint32_t keeps each
      // accepted seed as given.
      if (!integer(0, 4294967295LL, "un entero de 0 a 4294967295", n)) return false;
      out.seed = static_cast<uint32_t>(n);
    } else if (a == "--escena") {
      if (!value(v)) return false;
      out.scene = v;
    } else if (a == "--modo") {
      if (!value(v)) return false;
      // practica and leyendas share session 0 and differ only in modoLeyendas. The numbers must
      // match the ones Modo() in CarreraSinVentana.cpp turns back into names.
      static const std::pair<const char*, int> kModos[] = {
          {"practica", 0}, {"leyendas", 0}, {"carrera", 1}, {"contrarreloj", 2}, {"campeonato", 3}};
      bool conocido = false;
      for (const auto& [nombre, sesion] : kModos)
        if (v == nombre) {
          out.sesion = sesion;
          // Set for each known mode, not just leyendas, so "--modo leyendas --modo practica" ends
          // with 0.
          out.modoLeyendas = v == "leyendas" ? 1 : 0;
          conocido = true;
        }
      if (!conocido) {
        error = "Valor inválido para --modo: " + Quote(v) + " (practica, leyendas, carrera, contrarreloj o campeonato)";
        return false;
      }
    } else if (a == "--categoria") {
      if (!value(v)) return false;
      out.categoria = v;
    } else if (a == "--auto") {
      if (!value(v)) return false;
      out.autoJugador = v;
    } else if (a == "--vueltas") {
      if (!integer(1, 999, "un entero de 1 a 999", n)) return false;
      out.vueltas = static_cast<int>(n);
    } else if (a == "--autos") {
      // The value is an index into the field sizes, not a number of cars: 0 stands for 10 and 4
      // for 21.
      if (!integer(0, 4, "de 0 a 4: 10, 12, 15, 18 o 21 autos", n)) return false;
      out.cantidadAutos = static_cast<int>(n);
    } else if (a == "--tipo-carrera") {
      if (!value(v)) return false;
      if (v != "completa" && v != "final") {
        error = "Valor inválido para --tipo-carrera: " + Quote(v) + " (completa o final)";
        return false;
      }
      // Stored as 1 for completa and 0 for final; the check above has ruled out other words.
      out.tipoCarrera = v == "completa" ? 1 : 0;
    } else if (a == "--clima") {
      if (!value(v)) return false;
      if (v != "sol" && v != "nublado") {
        error = "Valor inválido para --clima: " + Quote(v) + " (sol o nublado)";
        return false;
      }
      // sol is 0 and nublado is 1.
      out.clima = v == "sol" ? 0 : 1;
    } else if (a == "--pista") {
      if (!value(v)) return false;
      out.pista = v;
    } else if (a == "--nombre") {
      if (!value(v)) return false;
      out.nombre = v;
    } else if (a == "--dificultad") {
      if (!integer(0, 200, "un entero de 0 a 200 (por ciento)", n)) return false;
      out.dificultad = static_cast<int>(n);
    } else if (a == "--vueltas-practica") {
      if (!integer(1, 999, "un entero de 1 a 999", n)) return false;
      out.vueltasPractica = static_cast<int>(n);
    } else if (a == "--campeonato-nuevo") {
      out.campeonatoNuevo = true;
    } else if (a == "--bot") {
      out.bot = true;
    } else if (a == "--teclas") {
      // Does not go through value(), so an empty list or one starting with "--" is accepted here;
      // only the end of the arguments is an error. The list's format is not checked at this point.
      if (i + 1 >= args.size()) {
        error = "--teclas necesita una lista cuadro:tecla";
        return false;
      }
      out.teclas = args[++i];
    } else if (a == "--arbol") {
      out.arbol = true;
    } else if (a == "--captura") {
      if (!value(v)) return false;
      out.capture = v;
    } else if (a == "--audio-archivo") {
      if (!value(v)) return false;
      out.audioFile = v;
    } else {
      // A bare word also ends here, such as a track name given without --pista before it.
      error = "Opción desconocida: " + Quote(a);
      return false;
    }
  }
  // Tested after the loop so that --headless may come before or after --audio-archivo.
  if (!out.audioFile.empty() && !out.headless) {
    error = "--audio-archivo es para corridas sin ventana: va con --headless";
    return false;
  }
  // The opposite rule: a capture needs drawn frames, and a headless run draws none.
  if (out.headless && !out.capture.empty()) {
    error = "--captura necesita la ventana: no va con --headless";
    return false;
  }
  return true;
}

// The text repeats defaults and limits held elsewhere, such as the 4 practice laps of
// CarreraSinVentana::kVueltasPractica, the 2 minutes of kSegundosAudioArchivo and the ranges
// checked in Parse. Nothing ties them together, so a change there must be copied here by hand.
std::string CommandLine::HelpText() {
  return "Uso: largada [opciones]\n"
         "\n"
         "Sin opciones abre el juego en una ventana.\n"
         "\n"
         "  --headless          sin ventana ni sonido, tan rápido como se pueda: una visita entera a un\n"
         "                      circuito con el piloto automático, y un resumen en JSON\n"
         "  --cuadros N         cuadros a correr como mucho (con --escena sin ventana: 600 si no se indica)\n"
         "  --paso S            segundos simulados por cuadro sin ventana (por defecto 1/60)\n"
         "  --escena NOMBRE     corre esa escena sola, sin visita\n"
         "  --semilla N         fija la semilla del generador aleatorio\n"
         "  --datos DIR         carpeta de preferencias y archivos guardados\n"
         "  --captura ARCHIVO   guarda el último cuadro dibujado como PNG (con ventana)\n"
         "  --audio-archivo ARCHIVO  sin ventana: guarda en WAV lo que se habría oído (hasta 2 minutos)\n"
         "  --arbol             arma la escena, corre su primer cuadro e imprime su árbol de objetos en JSON\n"
         "  --modo M            modo elegido: practica, leyendas, carrera, contrarreloj o campeonato\n"
         "  --categoria ID      categoría elegida\n"
         "  --auto ID           auto elegido (id de la lista de la categoría)\n"
         "  --vueltas N         vueltas de la final\n"
         "  --autos N           cantidad de autos de la IA: 0..4 (10, 12, 15, 18, 21)\n"
         "  --tipo-carrera T    completa (clasificación, serie y final) o final\n"
         "  --clima C           sol o nublado\n"
         "  --dificultad N      dificultad de la IA en por ciento (0 a 200)\n"
         "  --nombre NOMBRE     nombre del piloto (se guarda como lo guarda el menú)\n"
         "  --pista CLAVE       circuito elegido (su clave, p. ej. Toay)\n"
         "  --vueltas-practica N  vueltas que da el piloto automático en práctica y contrarreloj (4)\n"
         "  --campeonato-nuevo  arma un campeonato nuevo antes de correr\n"
         "  --bot               con ventana, el piloto automático maneja el auto del jugador\n"
         "  --teclas C:T,...    con ventana, aprieta la tecla T en el cuadro C (p. ej. 300:c,900:esc,950:clic@640x360)\n"
         "                      (estas elecciones se guardan en las preferencias antes de cargar la escena;\n"
         "                      sin ventana y sin --datos se usa una carpeta temporal nueva)\n"
         "  --version           muestra la versión\n"
         "  --help              muestra esta ayuda\n";
}
