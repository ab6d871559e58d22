#pragma once

#include "data/ClaveFloat.h"
#include "data/ClaveInt.h"
#include "data/ClaveTexto.h"

// Every preference key of the game with the default its readers pass. Code
// reads and writes keys through these, never through literal key strings.
// Keys whose default is a scene setting carry a placeholder default and are
// read with Leer(sceneDefault).
namespace Claves {

// Session and race options.
inline constexpr ClaveInt Sesion{"Sesion", 0};  // 0 practice/legends, 1 race, 2 time attack, 3 championship
inline constexpr ClaveInt ModoLeyendas{"ModoLeyendas", 0};
inline constexpr ClaveInt OpcionesTipoCarrera{"OpcionesTipoCarrera", 1};  // 1 full weekend, else final only
inline constexpr ClaveInt OpcionesVueltas{"OpcionesVueltas", 3};          // laps of the final
inline constexpr ClaveInt OpcionesCantidadAutos{"OpcionesCantidadAutos", 3};  // field size index 0..4
inline constexpr ClaveInt OpcionesClima{"OpcionesClima", 0};                  // 0 sunny, else cloudy
inline constexpr ClaveInt OpcionesDificultadIA{"OpcionesDificultadIA", 90};   // percent
inline constexpr ClaveInt OpcionesGraficosGuia{"OpcionesGraficosGuia", 0};    // 1 shows the driving line
inline constexpr ClaveInt OpcionesSonidoSpotter{"OpcionesSonidoSpotter", 0};
inline constexpr ClaveInt OpcionesSonidoGeneral{"OpcionesSonidoGeneral", 100};  // master volume percent
inline constexpr ClaveInt OpcionesCalidadGrafica{"OpcionesCalidadGrafica", 1};
inline constexpr ClaveInt OpcionesControlesSensibilidad{"OpcionesControlesSensibilidad", 10};  // tilt gain, tenths
inline constexpr ClaveInt OpcionesControlesDireccion{"OpcionesControlesDireccion", 0};  // 0 buttons, else tilt
inline constexpr ClaveInt OpcionesControlesEsquema{"OpcionesControlesEsquema", 0};
inline constexpr ClaveFloat OpcionesUbicacionFrenoW{"OpcionesUbicacionFrenoW", 0.0f};  // default: scene setting
inline constexpr ClaveFloat OpcionesUbicacionFrenoH{"OpcionesUbicacionFrenoH", 0.0f};  // default: scene setting

// Player choices.
inline constexpr ClaveTexto IDCategoria{"IDCategoria", "QX2023"};
inline constexpr ClaveInt IDAuto{"IDAuto", 37};  // championship creation's default; showrooms pass their own
inline constexpr ClaveTexto IDAutoPlayer{"IDAutoPlayer", "115QX2023"};
inline constexpr ClaveInt IDCircuito{"IDCircuito", 0};  // index in the active-track list
inline constexpr ClaveTexto IDCircuitoKey{"IDCircuitoKey", "Toay"};
inline constexpr ClaveTexto IDCircuitoChamp{"IDCircuitoChamp", "Toay"};
inline constexpr ClaveTexto CircuitoElegido{"CircuitoElegido", ""};  // never read
inline constexpr ClaveTexto ChampProxRace{"ChampProxRace", ""};      // never read
inline constexpr ClaveInt IDCasco{"IDCasco", 0};
inline constexpr ClaveInt IDBuzo{"IDBuzo", 0};
inline constexpr ClaveTexto TexturaCasco{"TexturaCasco", ""};  // never read
inline constexpr ClaveTexto TexturaBuzo{"TexturaBuzo", ""};    // never read
inline constexpr ClaveTexto NombreJugador{"NombreJugador", "NnqlouwJWUZirg4849"};  // the default means "no name yet"

// Economy and progress.
inline constexpr ClaveInt ComprasJugadorDinero{"ComprasJugadorDinero", 500};
inline constexpr ClaveTexto ComprasJugadorAutos{"ComprasJugadorAutos", ""};          // default: scene setting
inline constexpr ClaveTexto ComprasJugadorCircuitos{"ComprasJugadorCircuitos", ""};  // default: scene setting
inline constexpr ClaveTexto ComprasJugadorRopa{"ComprasJugadorRopa", ""};            // default: scene setting
inline constexpr ClaveTexto ComprasJugadorCascos{"ComprasJugadorCascos", ""};        // default: scene setting
inline constexpr ClaveInt Gomas{"Gomas", 2};  // tyre sets
inline constexpr ClaveInt CampeonatoEnCurso{"CampeonatoEnCurso", 0};

// Earlier player-car stack.
inline constexpr ClaveInt Clima{"Clima", 0};  // 2: wet
inline constexpr ClaveInt DireccionTilting{"DireccionTilting", 0};
inline constexpr ClaveFloat Sensibilidad{"Sensibilidad", 1.0f};
inline constexpr ClaveInt UsosRueda{"UsosRueda", 1};  // stored as 1, never read

}  // namespace Claves
