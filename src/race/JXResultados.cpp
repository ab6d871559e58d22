#include "race/JXResultados.h"

#include <algorithm>
#include <optional>

#include "ai/IAIdentidad.h"
#include "career/Campeonato.h"
#include "data/BDTiemposReferencia.h"
#include "data/Claves.h"
#include "hud/JXHUD.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "race/JXManagerPista.h"
#include "race/ManagerSesionORLU.h"

namespace {
// Stable in-place insertion sort: rows that tie keep their order, and nothing
// is allocated (the lists are a few dozen rows at most).
template <class Antes>
void OrdenarEstable(std::vector<AutoResultado>& lista, Antes antes) {
  for (size_t i = 1; i < lista.size(); ++i) {
    // Row i moves up to slot j, ahead of the rows it beats, and those shift down by one. With laps
    // 3, 1, 2 sorted by laps, the last row stops at j = 1 and the list becomes 3, 2, 1. The
    // comparison has to be strict, or equal rows would swap.
    size_t j = i;
    while (j > 0 && antes(lista[i], lista[j - 1])) --j;
    if (j != i) std::rotate(lista.begin() + static_cast<std::ptrdiff_t>(j), lista.begin() + static_cast<std::ptrdiff_t>(i),
                            lista.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

bool PorPosicion(const AutoResultado& a, const AutoResultado& b) {
  if (a.vueltas != b.vueltas) return a.vueltas > b.vueltas;
  if (a.posicionCircuito != b.posicionCircuito) return a.posicionCircuito > b.posicionCircuito;
  // Between cars level on both counts the earlier report leads: frame 900 goes ahead of frame 912.
  return a.ultimoUpdate < b.ultimoUpdate;
}

bool PorVueltas(const AutoResultado& a, const AutoResultado& b) {
  if (a.vueltas != b.vueltas) return a.vueltas > b.vueltas;
  // A tie here is settled by list order. Upsert puts the reporting row last, so a car that draws
  // level later stays behind.
  return a.sectores > b.sectores;
}

bool SoloVueltas(const AutoResultado& a, const AutoResultado& b) { return a.vueltas > b.vueltas; }

bool PorMejorTiempo(const AutoResultado& a, const AutoResultado& b) { return a.mejorTiempo < b.mejorTiempo; }

int IndiceConId(const std::vector<AutoResultado>& lista, std::string_view id) {
  for (size_t i = 0; i < lista.size(); ++i)
    if (lista[i].id == id) return static_cast<int>(i) + 1;
  return 0;
}

const AutoResultado* PrimeroConId(const std::vector<AutoResultado>& lista, std::string_view id) {
  for (const AutoResultado& r : lista)
    if (r.id == id) return &r;
  return nullptr;
}

const AutoResultado* PrimeroConNumero(const std::vector<AutoResultado>& lista, std::string_view numero) {
  for (const AutoResultado& r : lista)
    if (r.numero == numero) return &r;
  return nullptr;
}

constexpr const char* kIdJugador = "Jugador";
enum Modo { kPractica = 0, kCarrera = 1, kContrarreloj = 2, kCampeonato = 3 };
}  // namespace

void JXResultados::Awake() {
  ReservarListas();
  sesionesTerminadas.reserve(4);  // qualifying, heat and final at most
}

void JXResultados::Start() {
  for (int i = 0; i < 26; ++i) {
    static constexpr float kPrimeros[14] = {25, 20, 18, 15, 13, 12, 10, 8, 7, 6, 5, 4, 3, 2};
    puntaje[static_cast<size_t>(i)] = i < 14 ? kPrimeros[i] : 1.0f;
  }
  ReiniciarResultados();
  tipoSesion = Claves::Sesion.Leer();
  CargarReferencias();
  const float dificultad = static_cast<float>(Claves::OpcionesDificultadIA.Leer() - 50) / 70.0f;
  coefDificultadIA = std::clamp(dificultad, 0.0f, 1.0f);
  managerPista = GetComponent<JXManagerPista>();
  managerSesion = GetComponent<ManagerSesionORLU>();
}

void JXResultados::CargarReferencias() {
  std::string categoria = Claves::IDCategoria.Leer();
  if (tipoSesion == kCampeonato)
    if (std::optional<Campeonato> c = Campeonato::Cargar()) categoria = c->idCategoria;
  // The race scene is named by its track's key: the track being raced,
  // whichever picker chose it.
  const std::string& circuito = SceneManager::GetActiveSceneName();
  refTiempos = TiempoReferencia{};
  refEncontrada = false;
  BDTiemposReferencia bd;
  if (!BDTiemposReferencia::Cargar(categoria, bd)) return;  // the loader logged why
  if (const TiempoReferencia* t = bd.BuscarPorCircuito(circuito)) {
    refTiempos = *t;
    refEncontrada = true;
  } else {
    Log::Error("Sin tiempos de referencia para " + circuito + " en " + categoria);
  }
}

void JXResultados::ReservarListas() {
  Autos.reserve(kMaxAutos);
  AutosPorPosicion.reserve(kMaxAutos);
  AutosPorVueltas.reserve(kMaxAutos);
  AutosClasificacion.reserve(kMaxAutos);
}

void JXResultados::ReiniciarResultados() {
  Autos.clear();
  AutosPorPosicion.clear();
  AutosPorVueltas.clear();
  ReservarListas();
  sesionCongelada = -1;
}

void JXResultados::SembrarAuto(const IAIdentidad& identidad) {
  AgregarAutoVuelta(identidad);
  AgregarAutoPos(identidad);
}

void JXResultados::Convertir(const IAIdentidad& identidad, AutoResultado& fila) {
  fila.marca = identidad.GetMarca();
  fila.nombre = identidad.GetNombre();
  fila.numero = identidad.GetNumero();
  fila.id = identidad.GetID();
  fila.prefab = identidad.GetPrefab();
  fila.vueltas = identidad.GetVueltas();
  fila.sectores = identidad.GetSectores();
  fila.mejorTiempo = identidad.GetMejorT();
  fila.ultimoTiempo = identidad.GetUltimoT();
  fila.posicionCircuito = identidad.GetPosicionC();
  fila.ultimoUpdate = 0.0f;
}

AutoResultado& JXResultados::Upsert(std::vector<AutoResultado>& lista, const IAIdentidad& identidad) {
  for (size_t i = 0; i < lista.size(); ++i) {
    const AutoResultado& r = lista[i];
    if (r.numero == identidad.GetNumero() && r.id == identidad.GetID()) {
      // Rotating keeps the other rows in their relative order, which the tie-breaks of the stable
      // sort rely on.
      std::rotate(lista.begin() + static_cast<std::ptrdiff_t>(i), lista.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                  lista.end());
      Convertir(identidad, lista.back());
      return lista.back();
    }
  }
  lista.emplace_back();
  Convertir(identidad, lista.back());
  return lista.back();
}

void JXResultados::AgregarAuto(const IAIdentidad& identidad) {
  Upsert(Autos, identidad);
  // The running order holds every car from the start, in grid order, so the
  // position display is right before the first report.
  AgregarAutoPos(identidad);
  if (!carreraTerminada) {
    AutosPorVueltas = Autos;
    OrdenarEstable(AutosPorVueltas, SoloVueltas);
  }
  OrdenarEstable(Autos, PorMejorTiempo);
}

void JXResultados::AgregarAutoVuelta(const IAIdentidad& identidad) { Reportar(AutosPorVueltas, identidad, PorVueltas); }

void JXResultados::AgregarAutoPos(const IAIdentidad& identidad) { Reportar(AutosPorPosicion, identidad, PorPosicion); }

// The car's row taken to the back with its new values and the list sorted
// again, stably. A list in order but for that row (as these lists are after
// every report) comes out the same when only that row moves: straight to where
// the sort would take it from the back. Rows are swapped as the sort swaps
// them, so their strings keep their buffers and nothing is allocated.
template <class Antes>
void JXResultados::Reportar(std::vector<AutoResultado>& lista, const IAIdentidad& identidad, Antes antes) {
  const float cuadro = static_cast<float>(Time::frameCount());
  size_t i = 0;
  while (i < lista.size() && !(lista[i].numero == identidad.GetNumero() && lista[i].id == identidad.GetID())) ++i;
  // The others, in order without the row: l(m) is the m-th of them.
  const size_t n = lista.size();
  const auto l = [&](size_t m) -> const AutoResultado& { return lista[m < i ? m : m + 1]; };
  bool enOrden = i < n;
  for (size_t m = 1; enOrden && m + 1 < n; ++m) enOrden = !antes(l(m), l(m - 1));
  if (!enOrden) {
    Upsert(lista, identidad).ultimoUpdate = cuadro;
    OrdenarEstable(lista, antes);
    return;
  }
  Convertir(identidad, lista[i]);
  lista[i].ultimoUpdate = cuadro;
  size_t k = n - 1;  // its place among the others, as the sort finds it from the back
  while (k > 0 && antes(lista[i], l(k - 1))) --k;
  const auto at = [&](size_t m) { return lista.begin() + static_cast<std::ptrdiff_t>(m); };
  if (k < i) std::rotate(at(k), at(i), at(i) + 1);
  else if (k > i) std::rotate(at(i), at(i) + 1, at(k) + 1);
}

int JXResultados::getPosicion() const { return IndiceConId(AutosPorPosicion, "Jugador"); }

int JXResultados::getVueltasJugador() const {
  const AutoResultado* r = PrimeroConId(AutosPorPosicion, "Jugador");
  return r ? r->vueltas : 0;
}

int JXResultados::getResultadoRacePiloto(std::string_view idPiloto) const {
  return IndiceConId(AutosPorVueltas, idPiloto);
}

// The pointers returned by these searches lead into the live lists. A later report can reorder or
// refill the rows, so copy whatever must be kept.
const AutoResultado* JXResultados::BuscarAutoPorID(std::string_view idX) const { return PrimeroConId(Autos, idX); }
const AutoResultado* JXResultados::BuscarAutoPorIDPos(std::string_view idX) const {
  return PrimeroConId(AutosPorPosicion, idX);
}
const AutoResultado* JXResultados::BuscarAutoPorIDVueltas(std::string_view idX) const {
  return PrimeroConId(AutosPorVueltas, idX);
}
const AutoResultado* JXResultados::BuscarAutoPorNum(std::string_view numX) const { return PrimeroConNumero(Autos, numX); }
const AutoResultado* JXResultados::BuscarAutoPorNumPos(std::string_view numX) const {
  return PrimeroConNumero(AutosPorPosicion, numX);
}
const AutoResultado* JXResultados::BuscarAutoPorNumVuelta(std::string_view numX) const {
  return PrimeroConNumero(AutosPorVueltas, numX);
}

void JXResultados::Update() {
  ChequearFinSesion();
  // The player's car carries its HUD from its template: once the car is
  // found, its HUD (or its lack of one) is known for good.
  if (!autoHUD && !jugadorVisto_) {
    if (GameObject* jugador = GameObject::FindWithTag("AutoPlayer")) {
      jugadorVisto_ = true;
      autoHUD = jugador->GetComponent<JXHUD>();
    }
  }
}

void JXResultados::ChequearFinSesion() {
  const TipoSesion sesion = managerSesion ? managerSesion->sesionActual : TipoSesion::Practica;
  const int objetivo = managerSesion ? managerSesion->vueltasObjetivo : 0;
  if (sesion == TipoSesion::Practica || getVueltasJugador() < objetivo) {
    carreraTerminada = false;
    return;
  }
  if (carreraTerminada) return;
  if (sesion == TipoSesion::Clasificacion || sesion == TipoSesion::Serie || sesion == TipoSesion::Final) {
    SesionTerminada terminada;
    terminada.sesion = sesion;
    if (sesion == TipoSesion::Clasificacion) {
      AutosClasificacion = ResultadosClasificacion();
      terminada.filas = AutosClasificacion;
    } else {
      terminada.filas = AutosPorVueltas;
    }
    sesionesTerminadas.push_back(std::move(terminada));
    sesionCongelada = static_cast<int>(sesionesTerminadas.size()) - 1;
    const std::vector<AutoResultado>& filas = sesionesTerminadas.back().filas;
    if (autoHUD) {
      if (sesion == TipoSesion::Clasificacion)
        autoHUD->ResultadosClasificacion(filas);
      else if (sesion == TipoSesion::Serie)
        autoHUD->ResultadosSerie(filas);
      else
        autoHUD->ResultadosFinal(filas);
    }
    if (managerSesion) managerSesion->posicionJugador = IndiceConId(filas, kIdJugador);
  }
  carreraTerminada = true;
}

std::vector<AutoResultado> JXResultados::ResultadosClasificacion() {
  std::vector<AutoResultado> lista;
  lista.reserve(Autos.size() + 1);
  if (const AutoResultado* jugador = BuscarAutoPorIDVueltas(kIdJugador)) lista.push_back(*jugador);
  const float referencia =
      refTiempos.tiempoDificultadBaja + (refTiempos.tiempoDificultadAlta - refTiempos.tiempoDificultadBaja) * coefDificultadIA;
  for (const AutoResultado& fila : Autos) {
    if (fila.id == kIdJugador) continue;
    lista.push_back(fila);
    // Without the track's reference times there is nothing to draw from: the
    // car goes without a time, behind every car that has one.
    lista.back().mejorTiempo = refEncontrada ? Random::Range(-0.5f, 1.0f) + referencia : IAIdentidad::kSinTiempo;
  }
  OrdenarEstable(lista, PorMejorTiempo);
  return lista;
}

const JXResultados::SesionTerminada* JXResultados::getResultadoSesion() const {
  if (sesionCongelada < 0 || sesionCongelada >= static_cast<int>(sesionesTerminadas.size())) return nullptr;
  return &sesionesTerminadas[static_cast<size_t>(sesionCongelada)];
}

void JXResultados::SumarDinero(int premio) {
  if (premio <= 0) return;
  Claves::ComprasJugadorDinero.Guardar(premio + Claves::ComprasJugadorDinero.Leer());
}

void JXResultados::AbandonoSesion() {
  if (pagado) return;  // a second press before the menu loads pays nothing more
  pagado = true;
  const AutoResultado* jugador = BuscarAutoPorIDVueltas(kIdJugador);
  const SesionTerminada* terminada = getResultadoSesion();
  switch (tipoSesion) {
    case kPractica:
      if (jugador && jugador->vueltas > 3) SumarDinero(recompensaBasica);
      break;
    case kCarrera: {
      if (!terminada) break;
      const int p = IndiceConId(terminada->filas, kIdJugador);
      if (p >= 4)
        SumarDinero(recompensaBasica);
      else if (p >= 2)
        SumarDinero(recompensaMedia);
      else if (p == 1)
        SumarDinero(recompensaGanadora);
      break;
    }
    case kContrarreloj:
      SumarDinero(PremioContrarreloj());
      break;
    case kCampeonato:
      if (terminada) SumarDinero(ActualizarCampeonato());
      break;
    default:
      break;
  }
}

int JXResultados::PremioContrarreloj() {
  const std::string& key = SceneManager::GetActiveSceneName();
  if (!BDResultado::Cargar(key, resultados)) return 0;  // the loader logged why
  const AutoResultado* jugador = BuscarAutoPorIDVueltas(kIdJugador);
  bestTiempoJugador = jugador ? jugador->mejorTiempo : kNoEncontrado;
  const int vueltas = jugador ? jugador->vueltas : 0;
  const int basico = vueltas >= 4 ? recompensaBasica : 0;
  // The no-time markers are not laps: without a valid lap the player is
  // not ranked, whatever few records the track has.
  if (!(bestTiempoJugador > 0.0f && bestTiempoJugador < kSinTiempo)) return basico;
  resultados.clasificacion.emplace_back(bestTiempoJugador, kIdJugador);
  std::stable_sort(resultados.clasificacion.begin(), resultados.clasificacion.end(),
                   [](const Resultado& a, const Resultado& b) { return a.tiempo < b.tiempo; });
  int p = 0;
  for (size_t i = 0; i < resultados.clasificacion.size(); ++i)
    if (resultados.clasificacion[i].id == kIdJugador) {
      p = static_cast<int>(i) + 1;
      break;
    }
  if (p == 1) return recompensaGanadora;
  if (p >= 2 && p <= 5) return recompensaMedia;
  return basico;
}

int JXResultados::ActualizarCampeonato() {
  const SesionTerminada* terminada = getResultadoSesion();
  if (!terminada) return 0;
  if (!Campeonato::Existe()) {
    Log::Error("Carrera de campeonato sin campeonato guardado: no se suman puntos");
    return 0;
  }
  std::optional<Campeonato> champ = Campeonato::Cargar();
  if (!champ) return 0;  // damaged: Cargar logged it, and nothing is written over it
  if (champ->carrerasActuales >= champ->carrerasTotales) {
    Log::Error("El campeonato ya está terminado: la carrera no suma puntos");
    return 0;
  }
  const std::vector<AutoResultado>& filas = terminada->filas;
  const int pJugador = IndiceConId(filas, kIdJugador);
  if (pJugador < 1) {
    Log::Error("El jugador no está en la clasificación: la carrera no suma puntos");
    return 0;
  }
  const int enTabla = static_cast<int>(puntaje.size());
  for (ChampPuntaje& fila : champ->puntos) {
    const bool esJugador = fila.idPiloto == Campeonato::kIdJugador;
    const int p = esJugador ? pJugador : IndiceConId(filas, fila.idPiloto);
    if (p < 1 || p > enTabla) {
      if (!esJugador) Log::Warning("Auto no encontrado");
      continue;
    }
    fila.puntosActuales += puntaje[static_cast<size_t>(p - 1)];
  }
  champ->carrerasActuales += 1;
  int premio = 0;
  if (champ->carrerasActuales == champ->carrerasTotales) {
    champ->terminado = 1;
    const int pos = Campeonato::GetPosicion(champ->puntos);
    premio = pos == 1 ? recompensaGanadoraChamp : (pos >= 2 && pos <= 5 ? recompensaMediaChamp : recompensaBasicaChamp);
  }
  // The prize is paid only once the finished championship is on disk, so a
  // failed write cannot pay it again on a re-run.
  if (!champ->Guardar()) return 0;
  return premio;
}
