/*
 * Loads the category list and looks categories up by their json field, not their display name.
 */
#include "data/BDCategorias.h"

#include "data/CargaJson.h"

Categoria* BDCategorias::GetCategoriaPorID(std::string_view categoriaID) {
  for (Categoria& c : categorias)
    if (c.json == categoriaID) return &c;
  return nullptr;
}

const Categoria* BDCategorias::GetCategoriaPorID(std::string_view categoriaID) const {
  // Reuses the search above, which only reads the list.
  return const_cast<BDCategorias*>(this)->GetCategoriaPorID(categoriaID);
}

bool BDCategorias::Cargar(BDCategorias& destino) { return CargaJson::Cargar(kRuta, destino); }
