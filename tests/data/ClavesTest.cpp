/*
 * Checks the stored keys through which scenes hand values to each other: their names, their
 * built-in defaults and how a default given by the reader behaves. The first test compares strings
 * without touching the store. The others rely on the fixture to start them with nothing stored,
 * and the last one then writes values and reads them back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "data/Claves.h"

namespace {

using ClavesTest = EngineFixture;

// Each constant stores under its own name: a misspelt key string would
// silently lose the value between the menu and the race scene.
TEST_F(ClavesTest, EveryKeyStoresUnderItsOwnDistinctName) {
// Pairs the constant's identifier, turned into text by #x, with the name it stores under, so the
// expected text can't drift from the constant. A key left out of the table goes unchecked.
#define K(x) {#x, Claves::x.nombre}
  const std::pair<const char*, const char*> claves[] = {
      K(Sesion), K(ModoLeyendas), K(OpcionesTipoCarrera), K(OpcionesVueltas), K(OpcionesCantidadAutos),
      K(OpcionesClima), K(OpcionesDificultadIA), K(OpcionesGraficosGuia), K(OpcionesSonidoSpotter),
      K(OpcionesSonidoGeneral), K(OpcionesCalidadGrafica), K(OpcionesControlesSensibilidad),
      K(OpcionesControlesDireccion), K(OpcionesControlesEsquema), K(OpcionesUbicacionFrenoW),
      K(OpcionesUbicacionFrenoH), K(IDCategoria), K(IDAuto), K(IDAutoPlayer), K(IDCircuito), K(IDCircuitoKey),
      K(IDCircuitoChamp), K(CircuitoElegido), K(ChampProxRace), K(IDCasco), K(IDBuzo), K(TexturaCasco),
      K(TexturaBuzo), K(NombreJugador), K(ComprasJugadorDinero), K(ComprasJugadorAutos),
      K(ComprasJugadorCircuitos), K(ComprasJugadorRopa), K(ComprasJugadorCascos), K(Gomas), K(CampeonatoEnCurso),
      K(Clima), K(DireccionTilting), K(Sensibilidad), K(UsosRueda),
  };
#undef K
  std::set<std::string> vistos;
  for (const auto& [constante, nombre] : claves) {
    EXPECT_STREQ(constante, nombre);
    // insert reports false in second when the name was already there, which means two constants
    // share one slot.
    EXPECT_TRUE(vistos.insert(nombre).second) << nombre;
  }
}

// A fresh install: practice mode, category "QX2023", car "115QX2023", track
// index 0, helmet and suit 0, 500 of money, two tyre sets, no name.
TEST_F(ClavesTest, FreshStoreReadsTheNewPlayersDefaults) {
  EXPECT_EQ(Claves::Sesion.Leer(), 0);
  EXPECT_EQ(Claves::IDCategoria.Leer(), "QX2023");
  EXPECT_EQ(Claves::IDAutoPlayer.Leer(), "115QX2023");
  // The index and the id in IDAutoPlayer describe the same default car, so they have to change
  // together.
  EXPECT_EQ(Claves::IDAuto.Leer(), 37);
  EXPECT_EQ(Claves::IDCircuito.Leer(), 0);
  EXPECT_EQ(Claves::IDCircuitoKey.Leer(), "Toay");
  EXPECT_EQ(Claves::IDCircuitoChamp.Leer(), "Toay");
  EXPECT_EQ(Claves::IDCasco.Leer(), 0);
  EXPECT_EQ(Claves::IDBuzo.Leer(), 0);
  EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), 500);
  EXPECT_EQ(Claves::Gomas.Leer(), 2);
  EXPECT_EQ(Claves::NombreJugador.Leer(), "NnqlouwJWUZirg4849");
  EXPECT_EQ(Claves::OpcionesTipoCarrera.Leer(), 1);
  EXPECT_EQ(Claves::OpcionesVueltas.Leer(), 3);
  EXPECT_EQ(Claves::OpcionesCantidadAutos.Leer(), 3);
  EXPECT_EQ(Claves::OpcionesDificultadIA.Leer(), 90);
  EXPECT_EQ(Claves::OpcionesSonidoGeneral.Leer(), 100);
  EXPECT_EQ(Claves::OpcionesControlesSensibilidad.Leer(), 10);
  EXPECT_EQ(Claves::Sensibilidad.Leer(), 1.0f);
}

// Keys whose default is a scene setting take the reader's default until written.
TEST_F(ClavesTest, ReaderDefaultsApplyOnlyWhileTheKeyIsAbsent) {
  EXPECT_EQ(Claves::ComprasJugadorAutos.Leer("115QX2023"), "115QX2023");
  // 0.25 and 0.5 have exact binary forms, so comparing the floats for equality is sound here.
  EXPECT_EQ(Claves::OpcionesUbicacionFrenoW.Leer(0.25f), 0.25f);
  // With the key absent, the reader's 4 wins over the built-in default of 37.
  EXPECT_EQ(Claves::IDAuto.Leer(4), 4);
  Claves::ComprasJugadorAutos.Guardar("115QX2023,7QX2023");
  Claves::OpcionesUbicacionFrenoW.Guardar(0.5f);
  // Zero is a stored value like others: both reads below must return 0, not 4 or 37, so absence
  // can't be judged by the value.
  Claves::IDAuto.Guardar(0);
  EXPECT_EQ(Claves::ComprasJugadorAutos.Leer("115QX2023"), "115QX2023,7QX2023");
  EXPECT_EQ(Claves::OpcionesUbicacionFrenoW.Leer(0.25f), 0.5f);
  EXPECT_EQ(Claves::IDAuto.Leer(4), 0);
  EXPECT_EQ(Claves::IDAuto.Leer(), 0);
}

}  // namespace
