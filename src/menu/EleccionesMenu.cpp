/*
 * Turns a player's request into catalogue-checked values, tests them against the start rules and
 * stores them. Resolver fills an object, ComprobarInicio judges it and Guardar writes it; no
 * method enforces that order, so a caller saves only after the first two have returned true. An
 * empty optional means "keep the stored value", and the methods at the end apply that fallback by
 * reading the preference.
 */
#include "menu/EleccionesMenu.h"

#include <vector>

#include "career/AjustesEconomia.h"
#include "data/BDAutos.h"
#include "data/BDCategorias.h"
#include "data/BDCircuitos.h"
#include "data/Claves.h"
#include "platform/SceneManager.h"
#include "platform/Utf8.h"

namespace {
constexpr size_t kMaxCitado = 100;  // characters of a choice an error message quotes

// A choice as an error message shows it.
std::string Citar(const std::string& texto) { return Utf8::Quote(texto, kMaxCitado); }

}  // namespace

bool EleccionesMenu::Resolver(const Pedido& cl, EleccionesMenu& out, std::string& error) {
  // Clears whatever a reused object held. A later failure leaves `out` partly filled, so its
  // contents count only when the result is true. The numeric options are copied without a range
  // check.
  out = EleccionesMenu{};
  out.sesion = cl.sesion;
  out.modoLeyendas = cl.modoLeyendas;
  out.vueltas = cl.vueltas;
  out.cantidadAutos = cl.cantidadAutos;
  out.tipoCarrera = cl.tipoCarrera;
  out.clima = cl.clima;
  out.dificultad = cl.dificultad;

  if (!cl.categoria.empty()) {
    BDCategorias categorias;
    BDCategorias::Cargar(categorias);
    if (!categorias.GetCategoriaPorID(cl.categoria)) {
      error = "categoría desconocida: " + Citar(cl.categoria);
      return false;
    }
    out.idCategoria = cl.categoria;
  }

  // A category on its own also needs a car, because the stored "IDAuto" is a position in the
  // previous category's list.
  if (!cl.autoJugador.empty() || !cl.categoria.empty()) {
    const std::string categoria = out.idCategoria.value_or(Claves::IDCategoria.Leer());
    BDAutos autos;
    BDAutos::Cargar(categoria, autos);
    int indice = -1;
    if (!cl.autoJugador.empty()) {
      for (size_t i = 0; i < autos.autos.size() && indice < 0; ++i)
        if (autos.autos[i].id == cl.autoJugador) indice = static_cast<int>(i);
      if (indice < 0) {
        error = "el auto " + Citar(cl.autoJugador) + " no está en la categoría " +
                Citar(categoria);
        return false;
      }
    } else {
      // As the showroom does on a category change: the first car of the
      // category that the player owns.
      const std::string comprados = Claves::ComprasJugadorAutos.Leer(AjustesEconomia::Cargar().autoBase);
      // Catalogue order decides, not purchase order: with cars a, b and the owned text "b,a", the
      // result is index 0.
      for (size_t i = 0; i < autos.autos.size() && indice < 0; ++i)
        if (EnLista(comprados, autos.autos[i].id)) indice = static_cast<int>(i);
      if (indice < 0) {
        error = "no tenés ningún auto de la categoría " + Citar(categoria) + " (elegí uno con --auto)";
        return false;
      }
    }
    out.idAuto = indice;
    out.idAutoPlayer = autos.autos[static_cast<size_t>(indice)].id;
  }

  if (!cl.pista.empty()) {
    BDCircuitos circuitos;
    BDCircuitos::Cargar(circuitos);
    // `activo` counts the active tracks before the current one, so disabled tracks take no index:
    // in on, off, on the third track gets 1. A disabled match leaves `indice` at -1 with `existe`
    // true, which separates the two errors below.
    int activo = 0, indice = -1;
    bool existe = false;
    for (const Circuito& c : circuitos.circuitos) {
      if (c.key == cl.pista) {
        existe = true;
        if (c.Activo()) indice = activo;
        break;
      }
      if (c.Activo()) ++activo;
    }
    if (!existe || !SceneManager::Exists(cl.pista)) {
      error = "circuito desconocido: " + Citar(cl.pista);
      return false;
    }
    if (indice < 0) {
      error = "el circuito " + Citar(cl.pista) + " no está habilitado";
      return false;
    }
    out.idCircuito = indice;
    out.idCircuitoKey = cl.pista;
    // Relies on `sesion` having been copied above; without one, the stored session decides.
    if (out.SesionEfectiva() == 3) out.idCircuitoChamp = cl.pista;
  }
  return true;
}

// Compares whole elements, so "12" is not found in "112,3"; spaces count. The `<=` also visits an
// empty last element, so an empty id matches an empty list. After the last element `inicio`
// becomes size + 1, which ends the loop.
bool EleccionesMenu::EnLista(const std::string& lista, const std::string& id) {
  size_t inicio = 0;
  while (inicio <= lista.size()) {
    size_t fin = lista.find(',', inicio);
    if (fin == std::string::npos) fin = lista.size();
    if (lista.compare(inicio, fin - inicio, id) == 0) return true;
    inicio = fin + 1;
  }
  return false;
}

bool EleccionesMenu::ComprobarInicio(std::string& aviso) const {
  const bool leyendas = CategoriaEfectiva() == kCategoriaLeyendas;
  // A championship is settled here without consulting the legends flag, so a leftover flag of 1
  // does not block a normal car.
  if (SesionEfectiva() == 3) {
    if (leyendas) {
      aviso = "No se puede correr CAMPEONATO con un auto del modo LEYENDA. Porfavor cambia el auto elegido";
      return false;
    }
    return true;
  }
  if (leyendas && ModoLeyendasEfectivo() != 1) {
    aviso = "No se puede jugar con un auto de modo LEYENDA en un modo NORMAL. Porfavor cambia el auto elegido";
    return false;
  }
  if (!leyendas && ModoLeyendasEfectivo() == 1) {
    aviso = "No se puede jugar con un auto de modo NORMAL en un modo LEYENDA. Porfavor cambia el auto elegido";
    return false;
  }
  return true;
}

// Writes only the optionals that are set and repeats no check.
void EleccionesMenu::Guardar() const {
  if (sesion) Claves::Sesion.Guardar(*sesion);
  if (modoLeyendas) Claves::ModoLeyendas.Guardar(*modoLeyendas);
  if (idCategoria) Claves::IDCategoria.Guardar(*idCategoria);
  if (idAuto) Claves::IDAuto.Guardar(*idAuto);
  if (idAutoPlayer) Claves::IDAutoPlayer.Guardar(*idAutoPlayer);
  if (idCircuito) Claves::IDCircuito.Guardar(*idCircuito);
  if (idCircuitoKey) Claves::IDCircuitoKey.Guardar(*idCircuitoKey);
  if (idCircuitoChamp) Claves::IDCircuitoChamp.Guardar(*idCircuitoChamp);
  if (vueltas) Claves::OpcionesVueltas.Guardar(*vueltas);
  if (cantidadAutos) Claves::OpcionesCantidadAutos.Guardar(*cantidadAutos);
  if (tipoCarrera) Claves::OpcionesTipoCarrera.Guardar(*tipoCarrera);
  if (clima) Claves::OpcionesClima.Guardar(*clima);
  if (dificultad) Claves::OpcionesDificultadIA.Guardar(*dificultad);
}

// value_or evaluates its argument first, so the preference is read even when a choice is present.
std::string EleccionesMenu::CategoriaEfectiva() const { return idCategoria.value_or(Claves::IDCategoria.Leer()); }
int EleccionesMenu::ModoLeyendasEfectivo() const { return modoLeyendas.value_or(Claves::ModoLeyendas.Leer()); }
int EleccionesMenu::SesionEfectiva() const { return sesion.value_or(Claves::Sesion.Leer()); }
