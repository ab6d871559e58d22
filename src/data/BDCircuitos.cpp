/*
 * Position lookup and loading for the track catalogue. The pointers it hands out point into
 * circuitos, so reallocating that vector leaves them dangling.
 */
#include "data/BDCircuitos.h"

#include "data/CargaJson.h"

Circuito* BDCircuitos::GetCircuitoPorID(int indice) {
  if (indice < 0 || indice >= static_cast<int>(circuitos.size())) return nullptr;
  return &circuitos[static_cast<size_t>(indice)];
}

const Circuito* BDCircuitos::GetCircuitoPorID(int indice) const {
  return const_cast<BDCircuitos*>(this)->GetCircuitoPorID(indice);
}

bool BDCircuitos::Cargar(BDCircuitos& destino) { return CargaJson::Cargar(kRuta, destino); }
