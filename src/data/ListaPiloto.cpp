/*
 * Loads the gear, then has the economy rebuild ownership before the picker starts; a failed load
 * stops the chain. Both getters share one bounds-checked lookup.
 */
#include "data/ListaPiloto.h"

#include "career/Economia.h"
#if __has_include("menu/MenuPiloto.h")
#include "menu/MenuPiloto.h"
#define LISTA_PILOTO_MENU 1
#endif

namespace {
Piloto* En(std::vector<Piloto>& lista, int i) {
  // The negative test comes before the size_t conversion, which would turn -1 into a huge index.
  if (i < 0 || i >= static_cast<int>(lista.size())) return nullptr;
  return &lista[static_cast<size_t>(i)];
}
}  // namespace

void ListaPiloto::Start() {
  if (!BDPilotos::Cargar(listaPilotos)) return;
  // The picker shows ownership, so the economy reads the owned gear first.
  if (economia) economia->InicioRopa();
#ifdef LISTA_PILOTO_MENU
  if (menuPilotos) menuPilotos->Inicio();
#endif
}

Piloto* ListaPiloto::GetCasco(int idX) { return En(listaPilotos.cascos, idX); }
Piloto* ListaPiloto::GetBuzo(int idX) { return En(listaPilotos.ropa, idX); }
