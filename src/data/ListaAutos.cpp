#include "data/ListaAutos.h"

#include "data/Claves.h"

// The economy and the showroom are woken only where the game has them.
#include "career/Economia.h"
#if __has_include("menu/MenuAutoORLU.h")
#include "menu/MenuAutoORLU.h"
#define LISTA_AUTOS_MENU 1
#endif

void ListaAutos::Start() {
  categoria = Claves::IDCategoria.Leer();
  if (!CargarBD(categoria)) return;
  // The economy rebuilds its owned cars from these records before the
  // showroom asks it about them.
  if (economia) economia->Inicio();
#ifdef LISTA_AUTOS_MENU
  if (menu) menu->Inicio();
#endif
}

bool ListaAutos::CargarBD(std::string_view categoriaX) { return BDAutos::Cargar(categoriaX, listaDeAutos); }

bool ListaAutos::NuevaCategoria(std::string_view catX) {
  categoria = std::string(catX);
  return CargarBD(categoria);
}

std::vector<Auto*> ListaAutos::getLista() {
  std::vector<Auto*> copia;
  copia.reserve(listaDeAutos.autos.size());
  for (Auto& a : listaDeAutos.autos) copia.push_back(&a);
  return copia;
}

Auto* ListaAutos::BuscarAutoPorID(std::string_view idX) { return listaDeAutos.GetAutoPorID(idX); }

int ListaAutos::OrdenBuscarPorID(std::string_view idX) const {
  for (size_t i = 0; i < listaDeAutos.autos.size(); ++i)
    if (listaDeAutos.autos[i].id == idX) return static_cast<int>(i);
  return -1;
}
