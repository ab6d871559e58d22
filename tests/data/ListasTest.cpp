/*
 * Exercises the catalogue services that hand cars, tracks, gear, lap records and categories to the
 * rest of the game. Each test writes the JSON it needs, creates a service on a scene object and
 * lets one frame run, which makes the service load its file. The lookups then return pointers to
 * the service's own records, or null or -1 when nothing matches. Files and stored keys must be in
 * place before that frame.
 */
#include <gtest/gtest.h>

#include "data/Claves.h"
#include "data/ListaAutos.h"
#include "data/ListaCategorias.h"
#include "data/ListaCircuitos.h"
#include "data/ListaPiloto.h"
#include "data/ListaResultados.h"
#include "data/RecursosFixture.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"

namespace {

class Listas : public RecursosFixture {
 protected:
  // The data holds the awkward cases on purpose: a car id that appears twice, and tracks whose
  // activado is 0, 1 and 2.
  void SetUp() override {
    RecursosFixture::SetUp();
    Escribir("Json/Autos/QX2023",
             R"({"autos":[{"id":"1QX2023","nombre":"Uno"},{"id":"115QX2023","nombre":"Base"},)"
             R"({"id":"1QX2023","nombre":"Repetido"}]})");
    Escribir("Json/Autos/TP2023", R"({"autos":[{"id":"5TP2023"},{"id":"6TP2023"}]})");
    Escribir("Json/VORCircuitos",
             R"({"circuitos":[{"key":"Toay","activado":1},{"key":"Altiplano","activado":0},)"
             R"({"key":"Costanera","activado":1},{"key":"Valdemora","activado":2}]})");
  }
  // The frame is what starts the component and loads its data. A service with fields to set
  // beforehand can't be made this way.
  template <class T>
  T* Servicio() {
    T* s = GameObject::Create("Catalogo")->AddComponent<T>();
    Frames(1);
    return s;
  }
};

TEST_F(Listas, CarsLoadTheStoredCategoryAndLookUpFirstMatches) {
  ListaAutos* l = Servicio<ListaAutos>();  // no stored category: "QX2023"
  EXPECT_EQ(l->verCategoria(), "QX2023");
  ASSERT_EQ(l->verLista().autos.size(), 3u);
  // Two cars carry this id; the earlier one wins in both searches, so "Repetido" at index 2 is not
  // reached by id.
  EXPECT_EQ(l->BuscarAutoPorID("1QX2023")->nombre, "Uno");
  EXPECT_EQ(l->OrdenBuscarPorID("1QX2023"), 0);
  EXPECT_EQ(l->OrdenBuscarPorID("115QX2023"), 1);
  EXPECT_EQ(l->OrdenBuscarPorID("5TP2023"), -1);  // another category's car
  EXPECT_EQ(l->BuscarAutoPorID("5TP2023"), nullptr);

  // Replaces the list instead of adding to it: the new cars count from 0, and those of the old
  // category are no longer found.
  ASSERT_TRUE(l->NuevaCategoria("TP2023"));
  EXPECT_EQ(l->verCategoria(), "TP2023");
  EXPECT_EQ(l->OrdenBuscarPorID("6TP2023"), 1);
  EXPECT_EQ(l->OrdenBuscarPorID("115QX2023"), -1);
}

TEST_F(Listas, CarsFollowTheStoredCategory) {
  Claves::IDCategoria.Guardar("TP2023");
  ListaAutos* l = Servicio<ListaAutos>();
  EXPECT_EQ(l->verCategoria(), "TP2023");
  EXPECT_EQ(l->verLista().autos.size(), 2u);
}

TEST_F(Listas, GetListaIsACopyOfTheSameRecords) {
  ListaAutos* l = Servicio<ListaAutos>();
  // The vector is the caller's own but its pointers are not: erasing elements shortens the copy
  // and leaves the records alone.
  std::vector<Auto*> copia = l->getLista();
  ASSERT_EQ(copia.size(), 3u);
  EXPECT_EQ(copia[1], &l->verLista().autos[1]);  // the catalogue's own record
  copia.erase(copia.begin());
  copia.pop_back();
  EXPECT_EQ(l->verLista().autos.size(), 3u);
  EXPECT_EQ(l->getLista().size(), 3u);
}

TEST_F(Listas, MissingCategoryLeavesAnEmptyListAndOneLine) {
  ListaAutos* l = Servicio<ListaAutos>();
  // Created after the service's first load, so the count covers the failed change alone.
  LogCapture log;
  EXPECT_FALSE(l->NuevaCategoria("NoExiste"));
  // The category name changes even though its load failed, and the earlier cars are dropped rather
  // than kept under the new name.
  EXPECT_EQ(l->verCategoria(), "NoExiste");
  EXPECT_TRUE(l->verLista().autos.empty());
  EXPECT_EQ(l->OrdenBuscarPorID("1QX2023"), -1);
  EXPECT_EQ(log.Count("Json/Autos/NoExiste"), 1);
}

TEST_F(Listas, ActiveTracksAreAFreshListOfActiveOnes) {
  ListaCircuitos* l = Servicio<ListaCircuitos>();
  ASSERT_EQ(l->GetLista().size(), 4u);
  std::vector<Circuito*> a = l->GetListaActivos();
  // Only an activado of exactly 1 counts as active, which leaves out Altiplano with 0 and
  // Valdemora with 2.
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0]->key, "Toay");
  EXPECT_EQ(a[1]->key, "Costanera");
  EXPECT_EQ(a[1], &l->GetLista()[2]);
  a.clear();
  std::vector<Circuito*> b = l->GetListaActivos();
  EXPECT_EQ(b.size(), 2u);
  // An inactive track is still found by its key.
  EXPECT_EQ(l->BuscarCircuitoPorID("Altiplano"), &l->GetLista()[1]);
  EXPECT_EQ(l->BuscarCircuitoPorID("Valdemora"), &l->GetLista()[3]);
  // Keys are matched with case.
  EXPECT_EQ(l->BuscarCircuitoPorID("toay"), nullptr);
}

TEST_F(Listas, GearByIndexWithinTheLists) {
  Escribir("Json/VORPiloto",
           R"({"ropa":[{"paint":"BuzoGris"},{"paint":"BuzoRojo"}],"cascos":[{"paint":"C0"},{"paint":"C1"},{"paint":"C2"}]})");
  ListaPiloto* l = Servicio<ListaPiloto>();
  EXPECT_EQ(l->GetCantidadBuzos(), 2);
  EXPECT_EQ(l->GetCantidadCascos(), 3);
  EXPECT_EQ(l->GetBuzo(1)->paint, "BuzoRojo");
  EXPECT_EQ(l->GetCasco(2)->paint, "C2");
  EXPECT_EQ(l->GetCasco(2), &l->GetListaCascos()[2]);
  // With two suits the valid indices are 0 and 1; the count itself and negative values give null
  // instead of reading outside the list.
  EXPECT_EQ(l->GetBuzo(2), nullptr);
  EXPECT_EQ(l->GetCasco(-1), nullptr);
}

TEST_F(Listas, LapRecordsLoadAtStartAndReloadDropsAppendedRows) {
  Escribir("Json/Resultados reales/Toay", R"({"clasificacion":[{"tiempo":90.5,"id":"VORNameAna"}]})");
  Escribir("Json/Resultados reales/Costanera", R"({"clasificacion":[{"tiempo":60,"id":"1QX2023"},{"tiempo":59,"id":"VORNameB"}]})");
  GameObject* o = GameObject::Create("Tiempos");
  ListaResultados* l = o->AddComponent<ListaResultados>();
  // Set before the first frame, since that is when the component reads its track's file; this is
  // why Servicio isn't used here.
  l->circuito = "Toay";
  Frames(1);
  ASSERT_EQ(l->getLista().size(), 1u);
  // getLista gives access to the live list, so this row really is in the service until ArmarLista
  // rebuilds it from the file: one row again, not two.
  l->getLista().emplace_back(80.f, "00NOID");
  ASSERT_TRUE(l->ArmarLista("Toay"));
  EXPECT_EQ(l->getLista().size(), 1u);
  ASSERT_TRUE(l->ArmarLista("Costanera"));
  EXPECT_EQ(l->getLista().size(), 2u);
  EXPECT_EQ(l->getLista()[1].id, "VORNameB");
}

TEST_F(Listas, CategoriesByIdOrNone) {
  Escribir("Json/VORCategorias",
           R"({"categorias":[{"categoria":"Copa QX","json":"QX2023"},{"categoria":"Turismo","json":"TP2023","largadaMovimiento":true}]})");
  ListaCategorias* l = Servicio<ListaCategorias>();
  ASSERT_NE(l->getCategoriaPorID("TP2023"), nullptr);
  EXPECT_EQ(l->getCategoriaPorID("TP2023")->categoria, "Turismo");
  EXPECT_TRUE(l->getCategoriaPorID("TP2023")->largadaMovimiento);
  EXPECT_EQ(l->getCategoriaPorID("LeyendasQX"), nullptr);
}

}  // namespace
