/*
 * Loads one category's cars and finds them by a linear search on id.
 */
#include "data/BDAutos.h"

#include "data/CargaJson.h"

Auto* BDAutos::GetAutoPorID(std::string_view idX) {
  for (Auto& a : autos)
    if (a.id == idX) return &a;
  return nullptr;
}

const Auto* BDAutos::GetAutoPorID(std::string_view idX) const {
  // Casting const away is sound because the shared search modifies nothing; the result is const
  // again.
  return const_cast<BDAutos*>(this)->GetAutoPorID(idX);
}

std::string BDAutos::Ruta(std::string_view categoriaId) { return "Json/Autos/" + std::string(categoriaId); }

bool BDAutos::Cargar(std::string_view categoriaId, BDAutos& destino) {
  return CargaJson::Cargar(Ruta(categoriaId), destino);
}
