/*
 * Runs one unattended visit to a track and prints its result as a JSON object on stdout. Correr
 * first settles which circuit to drive, refusing with code 2 before anything is simulated, then
 * lets a VisitaPista do the driving and turns the sessions it recorded into JSON. Mode, category
 * and circuit are read back from the Claves store, so the command line's choices must be stored
 * before the call. The small helpers build JsonValue nodes by hand, and Sesion combines them into
 * one entry per session.
 */
#include "app/CarreraSinVentana.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/VisitaPista.h"
#include "career/Campeonato.h"
#include "career/NuevoCampeonato.h"
#include "data/BDCircuitos.h"
#include "data/Claves.h"
#include "menu/CargaNiveles.h"
#include "platform/Engine.h"
#include "platform/JsonMapper.h"
#include "platform/JsonValue.h"
#include "scenes/PistaDescripcion.h"

namespace {

JsonValue Texto(const std::string& s) {
  JsonValue v;
  v.type = JsonValue::Type::String;
  v.text = s;
  return v;
}

JsonValue Entero(long long n) {
  JsonValue v;
  v.type = JsonValue::Type::Int;
  v.integer = n;
  return v;
}

// `simple` sets the node's single-precision flag: Tiempo sets it for its float lap times, while
// the run's clock totals leave it off.
JsonValue Real(double x, bool simple) {
  JsonValue v;
  v.type = JsonValue::Type::Float;
  v.number = x;
  v.singlePrecision = simple;
  return v;
}

// A lap time in seconds, or null for the no-time marks.
JsonValue Tiempo(float t) {
  // The test is negated so that NaN, which fails both comparisons, also becomes null. Zero,
  // negatives and anything from 1e12 up give null; 83.5 is written as a time.
  if (!(t > 0.0f && t < 1e12f)) return JsonValue{};
  return Real(t, true);
}

JsonValue Objeto() {
  JsonValue v;
  v.type = JsonValue::Type::Object;
  return v;
}

JsonValue Lista() {
  JsonValue v;
  v.type = JsonValue::Type::Array;
  return v;
}

// Appends without looking for an earlier member of the same name, so a caller must use each key
// once per object.
void Poner(JsonValue& o, const char* k, JsonValue v) { o.members.emplace_back(k, std::move(v)); }

// The mode as the command line names it, from what is stored.
std::string Modo() {
  // Session 0 covers two modes, told apart by ModoLeyendas. Any value outside 0 to 2 is reported
  // as the championship.
  switch (Claves::Sesion.Leer()) {
    case 0: return Claves::ModoLeyendas.Leer() == 1 ? "leyendas" : "practica";
    case 1: return "carrera";
    case 2: return "contrarreloj";
    default: return "campeonato";
  }
}

// A row's position is its index plus one, so s.filas must already be in classification order.
JsonValue Sesion(const VisitaPista::Sesion& s) {
  JsonValue o = Objeto();
  Poner(o, "tipo", Texto(VisitaPista::NombreTipo(s.tipo)));
  Poner(o, "vueltasObjetivo", Entero(s.vueltasObjetivo));
  JsonValue posicion;
  JsonValue filas = Lista();
  for (size_t i = 0; i < s.filas.size(); ++i) {
    const AutoResultado& r = s.filas[i];
    // The null test makes the first "Jugador" row win: at index 2 the position is 3. Without such
    // a row posicionJugador stays null.
    if (r.id == "Jugador" && posicion.type == JsonValue::Type::Null) posicion = Entero(static_cast<long long>(i) + 1);
    JsonValue f = Objeto();
    Poner(f, "posicion", Entero(static_cast<long long>(i) + 1));
    Poner(f, "id", Texto(r.id));
    Poner(f, "numero", Texto(r.numero));
    Poner(f, "nombre", Texto(r.nombre));
    Poner(f, "vueltas", Entero(r.vueltas));
    Poner(f, "mejorTiempo", Tiempo(r.mejorTiempo));
    Poner(f, "ultimoTiempo", Tiempo(r.ultimoTiempo));
    filas.items.push_back(std::move(f));
  }
  Poner(o, "posicionJugador", std::move(posicion));
  Poner(o, "clasificacion", std::move(filas));
  // Heats and finals: the starting order, car ids front first.
  JsonValue parrilla;
  // A session with no starting order is written as null, not as an empty list.
  if (!s.parrilla.empty()) {
    parrilla = Lista();
    for (const std::string& id : s.parrilla) parrilla.items.push_back(Texto(id));
  }
  Poner(o, "parrilla", std::move(parrilla));
  return o;
}

}  // namespace

int CarreraSinVentana::Correr(const CommandLine& cl) {
  std::string aviso;
  // The new championship is drawn up before the mode is looked at, so the flag takes effect in
  // every mode.
  if (cl.campeonatoNuevo && !NuevoCampeonato::Crear(aviso)) {
    std::fprintf(stderr, "largada: %s\n", aviso.c_str());
    return 2;
  }

  // The track, as the menu's start buttons pick it.
  BDCircuitos circuitos;
  BDCircuitos::Cargar(circuitos);
  // Holds pointers into circuitos.circuitos, so that vector must not change while they are in use.
  // The stored IDCircuito indexes this filtered list, not the full one: if the second of three
  // circuits is inactive, index 1 means the third.
  std::vector<const Circuito*> activos;
  for (const Circuito& c : circuitos.circuitos)
    if (c.Activo()) activos.push_back(&c);
  const Circuito* circuito = nullptr;
  std::string categoria = Claves::IDCategoria.Leer();
  if (Claves::Sesion.Leer() == 3) {
    std::optional<Campeonato> campeonato = Campeonato::Cargar();
    // Both are needed: a championship that loads and the flag that marks it as under way.
    if (!campeonato || Claves::CampeonatoEnCurso.Leer() == 0) {
      std::fprintf(stderr, "largada: no hay un campeonato en curso (arma uno con --campeonato-nuevo)\n");
      return 2;
    }
    // carrerasActuales indexes the calendar below, so it is bounded here: with five races 0 to 4
    // pass and 5 is refused.
    if (campeonato->terminado != 0 || campeonato->carrerasActuales < 0 ||
        campeonato->carrerasActuales >= static_cast<int>(campeonato->calendario.size())) {
      std::fprintf(stderr, "largada: el campeonato ya terminó (arma otro con --campeonato-nuevo)\n");
      return 2;
    }
    categoria = campeonato->idCategoria;
    // A track named on the command line replaces the calendar's. The search covers all circuits,
    // including inactive ones.
    const std::string key = cl.pista.empty()
                                ? campeonato->calendario[static_cast<size_t>(campeonato->carrerasActuales)].idCircuito
                                : cl.pista;
    for (const Circuito& c : circuitos.circuitos)
      if (c.key == key) circuito = &c;
    if (!circuito) {
      std::fprintf(stderr, "largada: el campeonato nombra un circuito desconocido: %s\n",
                   CommandLine::Quote(key).c_str());
      return 2;
    }
    Claves::IDCircuitoChamp.Guardar(circuito->key);
  } else {
    const int indice = Claves::IDCircuito.Leer();
    if (indice < 0 || indice >= static_cast<int>(activos.size())) {
      std::fprintf(stderr, "largada: el circuito guardado (%d) no está entre los habilitados\n", indice);
      return 2;
    }
    circuito = activos[static_cast<size_t>(indice)];
  }

  // A track whose description cannot be built ends the run here (content error, exit 2).
  if (const std::string problema = PistaDescripcion::ProblemaDeCarga(circuito->key); !problema.empty()) {
    std::fprintf(stderr, "largada: %s\n", problema.c_str());
    return 2;
  }
  // Read before the visit, because the prize is worked out as the difference: 1000 before and 1500
  // after gives 500.
  const int dineroAntes = Claves::ComprasJugadorDinero.Leer();
  CargaNiveles::SetearEscena(circuito->key);
  CargaNiveles::SetearCircuito(circuito->nombre);
  VisitaPista visita;
  std::string error;
  const int vueltas = cl.vueltasPractica.value_or(kVueltasPractica);
  // A visit that fails returns 1 and prints no summary, while 2 is kept for choices refused
  // beforehand.
  if (!visita.Correr(circuito->key, static_cast<float>(cl.frameSeconds), vueltas, cl.frames, error)) {
    std::fprintf(stderr, "largada: %s\n", error.c_str());
    return 1;
  }
  const int dineroDespues = Claves::ComprasJugadorDinero.Leer();
  const Engine& engine = Engine::Get();

  JsonValue r = Objeto();
  Poner(r, "modo", Texto(Modo()));
  Poner(r, "pista", Texto(circuito->key));
  Poner(r, "categoria", Texto(categoria));
  JsonValue sesiones = Lista();
  for (const VisitaPista::Sesion& s : visita.sesiones) sesiones.items.push_back(Sesion(s));
  Poner(r, "sesiones", std::move(sesiones));
  Poner(r, "premio", Entero(dineroDespues - dineroAntes));
  Poner(r, "dineroAntes", Entero(dineroAntes));
  Poner(r, "dineroDespues", Entero(dineroDespues));
  Poner(r, "gomas", Entero(Claves::Gomas.Leer()));
  JsonValue campeonato;
  // Loaded again after the visit, so the summary shows the championship as stored by then. Its
  // text is parsed back into a node to nest it as an object instead of a quoted string; with no
  // championship the member is null.
  if (std::optional<Campeonato> c = Campeonato::Cargar()) {
    std::string ignorado;
    JsonValue::Parse(Json::ToText(*c), campeonato, ignorado);
  }
  Poner(r, "campeonato", std::move(campeonato));
  Poner(r, "escena", Texto(circuito->key));
  Poner(r, "cuadros", Entero(engine.frameCount));
  Poner(r, "pasosFisica", Entero(engine.stepCount));
  Poner(r, "autos", Entero(visita.autos));
  Poner(r, "segundosSimulados", Real(engine.time, false));
  Poner(r, "segundosReales", Real(visita.segundosReales, false));
  const std::string texto = r.Dump();
  std::fwrite(texto.data(), 1, texto.size(), stdout);
  std::fputc('\n', stdout);
  return 0;
}
