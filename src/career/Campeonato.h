#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "career/ChampCalendar.h"
#include "career/ChampPuntaje.h"

// The championship in progress, as kept in the persistent data folder
// ("Campeonato.json"). The file holds this record itself, members in the
// order below, written compactly. Only one championship exists at a time.
struct Campeonato {
  std::vector<ChampPuntaje> puntos;       // standings rows: AI entries in draw order, the player's row last
  int carrerasActuales = 0;               // races already run; index of the next race in calendario
  int carrerasTotales = 0;                // number of calendar races
  int terminado = 0;                      // 1 once the last calendar race has been run
  std::string idCategoria;                // category id (its car list is "Json/Autos/" + id)
  int idAuto = 0;                         // the player's car: index in the category's car list
  std::vector<ChampCalendar> calendario;  // the races, in order

  // Id of the player's standings row.
  static constexpr const char* kIdJugador = "IDPlayer";

  Campeonato() = default;
  // A new championship: the AI rows with the player's row (0 points)
  // appended, no race run yet, as many races as the calendar holds.
  Campeonato(std::vector<ChampPuntaje> puntosIA, std::vector<ChampCalendar> calendarioX, std::string idCategoriaX,
             int idAutoX);

  // Largest championship file read. A real one is a few KB (21 standings
  // rows and 5 races are about 1.5 KB); 1 MiB leaves room for hundreds of
  // times that while bounding what a damaged or hostile file can cost to
  // parse (milliseconds, a few tens of MB).
  static constexpr size_t kTamanoMaximo = size_t{1} << 20;

  // Persistent data folder + "/Campeonato.json".
  static std::string Ruta();
  static bool Existe();
  // The stored championship. None when there is no file (silently) or when
  // the file cannot be read as a championship, truncated or malformed (one
  // log line); the damaged file is left as it is.
  static std::optional<Campeonato> Cargar();
  // Replaces the file atomically: a failure or a kill mid-write leaves the
  // previous championship intact. False, with one log line, on failure.
  bool Guardar() const;

  // A copy of the rows sorted by points, highest first; equal points keep
  // their stored order, so the player (stored last) loses every tie.
  static std::vector<ChampPuntaje> Ranking(const std::vector<ChampPuntaje>& puntosX);
  // The player's 1-based place in the ranking; -1 when no row is the player's.
  static int GetPosicion(const std::vector<ChampPuntaje>& puntosX);

  template <class V>
  void Fields(V& v) {
    v("puntos", puntos);
    v("carrerasActuales", carrerasActuales);
    v("carrerasTotales", carrerasTotales);
    v("terminado", terminado);
    v("idCategoria", idCategoria);
    v("idAuto", idAuto);
    v("calendario", calendario);
  }
};
