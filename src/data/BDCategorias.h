#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/Categoria.h"

// The category list ("Json/VORCategorias").
struct BDCategorias {
  std::vector<Categoria> categorias;  // catalogue order

  // First category whose json equals categoriaID; null when none.
  Categoria* GetCategoriaPorID(std::string_view categoriaID);
  const Categoria* GetCategoriaPorID(std::string_view categoriaID) const;

  static constexpr const char* kRuta = "Json/VORCategorias";
  static bool Cargar(BDCategorias& destino);

  template <class V>
  void Fields(V& v) {
    v("categorias", categorias);
  }
};
