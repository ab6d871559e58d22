/*
 * Draws a random field of AI cars and a random calendar, then saves them as a new championship.
 * Crear works from the stored category, car and field size, and makes its checks on the category,
 * cars and tracks before writing, so a refusal there leaves the existing championship file
 * untouched. The in-progress key is set last, once the file it refers to has been saved.
 */
#include "career/NuevoCampeonato.h"

#include <vector>

#include "career/Campeonato.h"
#include "data/BDAutos.h"
#include "data/BDCircuitos.h"
#include "data/Claves.h"
#include "platform/Log.h"
#include "platform/Random.h"

int NuevoCampeonato::CantidadIA(int opcion) {
  switch (opcion) {
    case 1: return 11;
    case 2: return 14;
    case 3: return 17;
    case 4: return 20;
    default: return 9;
  }
}

bool NuevoCampeonato::Crear(std::string& aviso) {
  const std::string categoria = Claves::IDCategoria.Leer();
  const int idAuto = Claves::IDAuto.Leer();
  if (categoria == "LeyendasQX") {
    aviso = "No se puede correr CAMPEONATO con un auto del modo LEYENDA. Porfavor cambia el auto elegido";
    return false;
  }
  Log::Info("Creación de campeonato con la categoría " + categoria + " y el auto con la ID " + std::to_string(idAuto));
  const int cantidad = CantidadIA(Claves::OpcionesCantidadAutos.Leer());

  BDAutos autos;
  BDAutos::Cargar(categoria, autos);
  // Each draw below removes one car, so a shorter list would run out midway. With option 4 and
  // exactly 20 cars, the last draw still has one to pick.
  if (static_cast<int>(autos.autos.size()) < cantidad) {
    aviso = "la categoría " + categoria + " tiene " + std::to_string(autos.autos.size()) + " autos y el campeonato pide " +
            std::to_string(cantidad);
    return false;
  }
  // Drawn without repeats; the player's own car may be drawn as an entry.
  std::vector<ChampPuntaje> filas;
  // The extra place is for the player's row, which the Campeonato constructor appends.
  filas.reserve(static_cast<size_t>(cantidad) + 1);
  std::vector<Auto> lista = autos.autos;
  for (int i = 0; i < cantidad; ++i) {
    const int k = Random::Range(0, static_cast<int>(lista.size()));
    filas.emplace_back(lista[static_cast<size_t>(k)].id);
    lista.erase(lista.begin() + k);
  }

  BDCircuitos circuitos;
  BDCircuitos::Cargar(circuitos);
  std::vector<std::string> activos;
  for (const Circuito& c : circuitos.circuitos)
    if (c.Activo()) activos.push_back(c.key);
  // The calendar's fallback draw indexes activos, so it needs at least one track.
  if (activos.empty()) {
    aviso = "no hay circuitos habilitados para el calendario";
    return false;
  }
  // Every active track once while any is left; then freely among them all.
  std::vector<std::string> quedan = activos;
  std::vector<ChampCalendar> calendario;
  // With three active tracks, races 1 to 3 use each once; races 4 and 5 draw from all three again
  // and may repeat one back to back.
  for (int i = 0; i < kCarreras; ++i) {
    if (!quedan.empty()) {
      const int k = Random::Range(0, static_cast<int>(quedan.size()));
      calendario.emplace_back(quedan[static_cast<size_t>(k)]);
      quedan.erase(quedan.begin() + k);
    } else {
      calendario.emplace_back(activos[static_cast<size_t>(Random::Range(0, static_cast<int>(activos.size())))]);
    }
  }

  const Campeonato campeonato(std::move(filas), std::move(calendario), categoria, idAuto);
  if (!campeonato.Guardar()) {
    aviso = "no se pudo guardar el campeonato";
    return false;
  }
  Claves::CampeonatoEnCurso.Guardar(1);
  return true;
}
