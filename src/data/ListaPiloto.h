#pragma once

#include <vector>

#include "data/BDPilotos.h"
#include "platform/Component.h"

class Economia;
class MenuPiloto;

// Helmets and suits for the menu scene. Loads when it starts, then wakes the
// economy's gear lists and the gear picker.
class ListaPiloto : public Component {
 public:
  BDPilotos listaPilotos;             // root record of "Json/VORPiloto"
  MenuPiloto* menuPilotos = nullptr;  // gear picker woken after the load
  Economia* economia = nullptr;       // economy whose owned gear is rebuilt after the load

  void Start() override;

  // The helmet cascos[idX] and the suit ropa[idX]; null for an index outside
  // the list (a stored index left over from other content).
  Piloto* GetCasco(int idX);
  Piloto* GetBuzo(int idX);
  std::vector<Piloto>& GetListaCascos() { return listaPilotos.cascos; }
  std::vector<Piloto>& GetListaRopa() { return listaPilotos.ropa; }
  int GetCantidadCascos() const { return static_cast<int>(listaPilotos.cascos.size()); }
  int GetCantidadBuzos() const { return static_cast<int>(listaPilotos.ropa.size()); }
};
