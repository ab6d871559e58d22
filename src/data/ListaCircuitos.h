#pragma once

#include <string_view>
#include <vector>

#include "data/BDCircuitos.h"
#include "platform/Component.h"

class Economia;
class MenuCircuitoORLU;

// The tracks for the menu scene (and the newer track manager). Loads when
// it starts, then wakes the economy and the track picker (when wired).
class ListaCircuitos : public Component {
 public:
  BDCircuitos listaDeCircuitos;      // root record of "Json/VORCircuitos"
  MenuCircuitoORLU* menu = nullptr;  // track picker woken after the load; may be absent
  Economia* economia = nullptr;      // economy woken after the load; may be absent

  void Start() override;

  // Every track, active or not, in catalogue order.
  std::vector<Circuito>& GetLista() { return listaDeCircuitos.circuitos; }
  // A new list, built at every call, of the tracks whose activado is 1, in
  // catalogue order. Stored track indices and random track choices index it.
  std::vector<Circuito*> GetListaActivos();
  // First track, active or not, whose key equals idX; null when none.
  Circuito* BuscarCircuitoPorID(std::string_view idX);
};
