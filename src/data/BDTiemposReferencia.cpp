/*
 * Loads one category's reference times through CargaJson and finds a track's entry by a linear
 * scan, returning a pointer into tiempos.
 */
#include "data/BDTiemposReferencia.h"

#include "data/CargaJson.h"

TiempoReferencia* BDTiemposReferencia::BuscarPorCircuito(std::string_view circuitoX) {
  for (TiempoReferencia& t : tiempos)
    if (t.circuito == circuitoX) return &t;
  return nullptr;
}

const TiempoReferencia* BDTiemposReferencia::BuscarPorCircuito(std::string_view circuitoX) const {
  // The cast lets both overloads share one search, which modifies nothing itself.
  return const_cast<BDTiemposReferencia*>(this)->BuscarPorCircuito(circuitoX);
}

std::string BDTiemposReferencia::Ruta(std::string_view categoriaId) {
  return "Json/Tiempos referencia/" + std::string(categoriaId);
}

bool BDTiemposReferencia::Cargar(std::string_view categoriaId, BDTiemposReferencia& destino) {
  return CargaJson::Cargar(Ruta(categoriaId), destino);
}
