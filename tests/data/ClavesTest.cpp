#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "data/Claves.h"

namespace {

using ClavesTest = EngineFixture;

// The whole key table as the game documents it: every key's exact string and
// the default its readers pass. A misspelt string would lose the value
// between the menu and the race scene, a wrong default would change a fresh
// player's game, and two constants sharing a string would overwrite each
// other; each is a failure here.
TEST_F(ClavesTest, EveryKeyHasItsDocumentedNameAndDefaultAndNoNameIsShared) {
  struct Entero {
    const ClaveInt& clave;
    const char* nombre;
    int defecto;
  };
  const Entero enteros[] = {
      {Claves::Sesion, "Sesion", 0},
      {Claves::ModoLeyendas, "ModoLeyendas", 0},
      {Claves::OpcionesTipoCarrera, "OpcionesTipoCarrera", 1},
      {Claves::OpcionesVueltas, "OpcionesVueltas", 3},
      {Claves::OpcionesCantidadAutos, "OpcionesCantidadAutos", 3},
      {Claves::OpcionesClima, "OpcionesClima", 0},
      {Claves::OpcionesDificultadIA, "OpcionesDificultadIA", 90},
      {Claves::OpcionesGraficosGuia, "OpcionesGraficosGuia", 0},
      {Claves::OpcionesSonidoSpotter, "OpcionesSonidoSpotter", 0},
      {Claves::OpcionesSonidoGeneral, "OpcionesSonidoGeneral", 100},
      {Claves::OpcionesCalidadGrafica, "OpcionesCalidadGrafica", 1},
      {Claves::OpcionesControlesSensibilidad, "OpcionesControlesSensibilidad", 10},
      {Claves::OpcionesControlesDireccion, "OpcionesControlesDireccion", 0},
      {Claves::OpcionesControlesEsquema, "OpcionesControlesEsquema", 0},
      {Claves::IDAuto, "IDAuto", 37},
      {Claves::IDCircuito, "IDCircuito", 0},
      {Claves::IDCasco, "IDCasco", 0},
      {Claves::IDBuzo, "IDBuzo", 0},
      {Claves::ComprasJugadorDinero, "ComprasJugadorDinero", 500},
      {Claves::Gomas, "Gomas", 2},
      {Claves::CampeonatoEnCurso, "CampeonatoEnCurso", 0},
      {Claves::Clima, "Clima", 0},
      {Claves::DireccionTilting, "DireccionTilting", 0},
      {Claves::UsosRueda, "UsosRueda", 1},
  };
  struct Real {
    const ClaveFloat& clave;
    const char* nombre;
    float defecto;
  };
  const Real reales[] = {
      {Claves::OpcionesUbicacionFrenoW, "OpcionesUbicacionFrenoW", 0.0f},  // a scene setting: readers pass it
      {Claves::OpcionesUbicacionFrenoH, "OpcionesUbicacionFrenoH", 0.0f},
      {Claves::Sensibilidad, "Sensibilidad", 1.0f},
  };
  struct Texto {
    const ClaveTexto& clave;
    const char* nombre;
    const char* defecto;
  };
  const Texto textos[] = {
      {Claves::IDCategoria, "IDCategoria", "QX2023"},
      {Claves::IDAutoPlayer, "IDAutoPlayer", "115QX2023"},
      {Claves::IDCircuitoKey, "IDCircuitoKey", "Toay"},
      {Claves::IDCircuitoChamp, "IDCircuitoChamp", "Toay"},
      {Claves::CircuitoElegido, "CircuitoElegido", ""},
      {Claves::ChampProxRace, "ChampProxRace", ""},
      {Claves::TexturaCasco, "TexturaCasco", ""},
      {Claves::TexturaBuzo, "TexturaBuzo", ""},
      {Claves::NombreJugador, "NombreJugador", "NnqlouwJWUZirg4849"},
      {Claves::ComprasJugadorAutos, "ComprasJugadorAutos", ""},  // scene settings: readers pass them
      {Claves::ComprasJugadorCircuitos, "ComprasJugadorCircuitos", ""},
      {Claves::ComprasJugadorRopa, "ComprasJugadorRopa", ""},
      {Claves::ComprasJugadorCascos, "ComprasJugadorCascos", ""},
  };
  std::set<std::string> vistos;
  for (const Entero& k : enteros) {
    EXPECT_STREQ(k.clave.nombre, k.nombre);
    EXPECT_EQ(k.clave.defecto, k.defecto) << k.nombre;
    EXPECT_EQ(k.clave.Leer(), k.defecto) << k.nombre;  // what a fresh store gives its readers
    EXPECT_TRUE(vistos.insert(k.clave.nombre).second) << k.nombre;
  }
  for (const Real& k : reales) {
    EXPECT_STREQ(k.clave.nombre, k.nombre);
    EXPECT_EQ(k.clave.defecto, k.defecto) << k.nombre;
    EXPECT_EQ(k.clave.Leer(), k.defecto) << k.nombre;
    EXPECT_TRUE(vistos.insert(k.clave.nombre).second) << k.nombre;
  }
  for (const Texto& k : textos) {
    EXPECT_STREQ(k.clave.nombre, k.nombre);
    EXPECT_STREQ(k.clave.defecto, k.defecto) << k.nombre;
    EXPECT_EQ(k.clave.Leer(), k.defecto) << k.nombre;
    EXPECT_TRUE(vistos.insert(k.clave.nombre).second) << k.nombre;
  }
  EXPECT_EQ(vistos.size(), 40u);  // the table has forty keys
  // A value written through one constant is read through it alone.
  for (const Entero& k : enteros) k.clave.Guardar(k.defecto + 1000);
  for (const Entero& k : enteros) EXPECT_EQ(k.clave.Leer(), k.defecto + 1000) << k.nombre;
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
