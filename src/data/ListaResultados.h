#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/BDResultado.h"
#include "platform/Component.h"

// The lap records of one track for the lap-times board.
class ListaResultados : public Component {
 public:
  BDResultado resultados;  // root record of the loaded track's lap records
  std::string circuito;    // scene setting: track key loaded when it starts

  void Start() override;

  // Reloads the records of the track key (replacing whatever was appended).
  bool ArmarLista(std::string_view key);
  // The loaded list itself; the board appends the player's lap to it.
  std::vector<Resultado>& getLista() { return resultados.clasificacion; }
};
