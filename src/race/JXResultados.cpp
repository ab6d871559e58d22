/*
 * Turns reports from the cars' identities into sorted lists of result rows. A report passes
 * through Upsert, which moves the car's row to the end of a list and refills it with Convertir; a
 * stable sort then restores the order, so ties go to the row already there. Start empties the live
 * lists, so cars have to report after it has run. Readers get a 1-based place or a pointer, found
 * by searching from the front.
 */
#include "race/JXResultados.h"

#include <algorithm>

#include "ai/IAIdentidad.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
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
}  // namespace

void JXResultados::Awake() { ReservarListas(); }

void JXResultados::Start() {
  for (int i = 0; i < 26; ++i) {
    // Index 0 is first place. The table covers places 1 to 14; places 15 to 26 score 1.
    static constexpr float kPrimeros[14] = {25, 20, 18, 15, 13, 12, 10, 8, 7, 6, 5, 4, 3, 2};
    puntaje[static_cast<size_t>(i)] = i < 14 ? kPrimeros[i] : 1.0f;
  }
  ReiniciarResultados();
  tipoSesion = Claves::Sesion.Leer();
  managerPista = GetComponent<JXManagerPista>();
  managerSesion = GetComponent<ManagerSesionORLU>();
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
  // The lap order is rebuilt before Autos is sorted by time, so cars with equal laps keep their
  // previous best-time order, with the reporting car behind them. Once carreraTerminada is set,
  // this call leaves the lap order alone.
  if (!carreraTerminada) {
    AutosPorVueltas = Autos;
    OrdenarEstable(AutosPorVueltas, SoloVueltas);
  }
  OrdenarEstable(Autos, PorMejorTiempo);
}

void JXResultados::AgregarAutoVuelta(const IAIdentidad& identidad) {
  Upsert(AutosPorVueltas, identidad).ultimoUpdate = static_cast<float>(Time::frameCount());
  OrdenarEstable(AutosPorVueltas, PorVueltas);
}

void JXResultados::AgregarAutoPos(const IAIdentidad& identidad) {
  Upsert(AutosPorPosicion, identidad).ultimoUpdate = static_cast<float>(Time::frameCount());
  OrdenarEstable(AutosPorPosicion, PorPosicion);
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
