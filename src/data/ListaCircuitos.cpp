/*
 * Loads the tracks, then wakes the economy before the picker; a failed load wakes neither. Its
 * lookups return pointers into the loaded catalogue, so they hold only while that vector stays
 * put.
 */
#include "data/ListaCircuitos.h"

#include "career/Economia.h"
#if __has_include("menu/MenuCircuitoORLU.h")
#include "menu/MenuCircuitoORLU.h"
#define LISTA_CIRCUITOS_MENU 1
#endif

void ListaCircuitos::Start() {
  if (!BDCircuitos::Cargar(listaDeCircuitos)) return;
  if (economia) economia->Inicio();
#ifdef LISTA_CIRCUITOS_MENU
  if (menu) {
    menu->ObtenerIDGuardada();
    menu->PonerCircuito();
  }
#endif
}

std::vector<Circuito*> ListaCircuitos::GetListaActivos() {
  std::vector<Circuito*> activos;
  activos.reserve(listaDeCircuitos.circuitos.size());
  // With activado 1, 0, 1 the result has two entries, and its index 1 is catalogue position 2.
  for (Circuito& c : listaDeCircuitos.circuitos)
    if (c.Activo()) activos.push_back(&c);
  return activos;
}

Circuito* ListaCircuitos::BuscarCircuitoPorID(std::string_view idX) {
  for (Circuito& c : listaDeCircuitos.circuitos)
    if (c.key == idX) return &c;
  return nullptr;
}
