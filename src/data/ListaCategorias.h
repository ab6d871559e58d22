#pragma once

#include <string_view>

#include "data/BDCategorias.h"
#include "platform/Component.h"

// The racing categories for the menu scene; loaded when it starts.
class ListaCategorias : public Component {
 public:
  BDCategorias listaDeCategorias;  // root record of "Json/VORCategorias"

  void Start() override;

  // First category whose json equals idCat; null when none.
  Categoria* getCategoriaPorID(std::string_view idCat) { return listaDeCategorias.GetCategoriaPorID(idCat); }
};
