/*
 * Builds, saves, loads and ranks the championship record. Guardar and Cargar pass the whole record
 * through Json at the one path Ruta gives, so saving replaces the previous championship. Ranking
 * sorts a copy because the stored row order decides ties and has to survive; GetPosicion then
 * looks for the player in that copy.
 */
#include "career/Campeonato.h"

#include <algorithm>
#include <utility>

#include "platform/Files.h"
#include "platform/JsonMapper.h"
#include "platform/Log.h"

// Members initialise in declaration order, so carrerasTotales takes the calendar's size before
// calendario moves it away. Declaring calendario first would leave the count at 0.
Campeonato::Campeonato(std::vector<ChampPuntaje> puntosIA, std::vector<ChampCalendar> calendarioX,
                       std::string idCategoriaX, int idAutoX)
    : puntos(std::move(puntosIA)),
      carrerasTotales(static_cast<int>(calendarioX.size())),
      idCategoria(std::move(idCategoriaX)),
      idAuto(idAutoX),
      calendario(std::move(calendarioX)) {
  puntos.emplace_back(kIdJugador);
}

std::string Campeonato::Ruta() { return Files::persistentDataPath() + "/Campeonato.json"; }

bool Campeonato::Existe() { return Files::Exists(Ruta()); }

std::optional<Campeonato> Campeonato::Cargar() {
  const std::string ruta = Ruta();
  if (!Files::Exists(ruta)) return std::nullopt;
  std::optional<std::string> texto = Files::ReadAll(ruta, kTamanoMaximo);
  if (!texto) {
    Log::Error("Campeonato ilegible, se ignora: " + ruta + " (no es un archivo común, no se puede leer o pasa de " +
               std::to_string(kTamanoMaximo / 1024) + " KB)");
    return std::nullopt;
  }
  // Parsed into a local record, so fields filled before a parse error are dropped with it.
  Campeonato c;
  std::string error;
  if (!Json::FromText(*texto, c, &error)) {
    Log::Error("Campeonato dañado, se ignora: " + ruta + " (" + error + ")");
    return std::nullopt;
  }
  return c;
}

bool Campeonato::Guardar() const {
  const std::string ruta = Ruta();
  return Files::WriteAll(ruta, Json::ToText(*this));  // a failure writes its own one log line
}

std::vector<ChampPuntaje> Campeonato::Ranking(const std::vector<ChampPuntaje>& puntosX) {
  std::vector<ChampPuntaje> orden = puntosX;
  std::stable_sort(orden.begin(), orden.end(),
                   [](const ChampPuntaje& a, const ChampPuntaje& b) { return a.puntosActuales > b.puntosActuales; });
  return orden;
}

// With rows A 25, B 40 and the player 25, the ranking is B, A, player and the result is 3.
int Campeonato::GetPosicion(const std::vector<ChampPuntaje>& puntosX) {
  std::vector<ChampPuntaje> orden = Ranking(puntosX);
  for (size_t i = 0; i < orden.size(); ++i)
    if (orden[i].idPiloto == kIdJugador) return static_cast<int>(i) + 1;
  return -1;
}
