#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/BDAutos.h"
#include "platform/Component.h"

class Economia;
class MenuAutoORLU;

// The cars of one category for the menu scene. Loads the stored category
// when it starts, then wakes the economy and the showroom (when wired).
class ListaAutos : public Component {
 public:
  BDAutos listaDeAutos;          // root record of the loaded category's car list
  MenuAutoORLU* menu = nullptr;  // showroom woken after the first load; may be absent
  Economia* economia = nullptr;  // economy woken after the first load; may be absent
  std::string categoria;         // id of the category whose list is loaded

  void Start() override;

  // Replaces the root record with "Json/Autos/" + categoriaX. False (one log
  // line, empty list) on a content error.
  bool CargarBD(std::string_view categoriaX);
  // Switches to another category and loads its list.
  bool NuevaCategoria(std::string_view catX);

  BDAutos& verLista() { return listaDeAutos; }
  // A new list of the catalogue's own records, in catalogue order; removing
  // entries from it leaves the catalogue as it is.
  std::vector<Auto*> getLista();
  const std::string& verCategoria() const { return categoria; }
  // First car whose id equals idX; null when none.
  Auto* BuscarAutoPorID(std::string_view idX);
  // Index of the first car whose id equals idX; -1 when none.
  int OrdenBuscarPorID(std::string_view idX) const;
};
