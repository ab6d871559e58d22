#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "AllocationCounter.h"
#include "career/AjustesEconomia.h"
#include "career/Economia.h"
#include "data/BDAutos.h"
#include "data/BDCircuitos.h"
#include "data/BDPilotos.h"
#include "data/Claves.h"
#include "data/ListaAutos.h"
#include "data/ListaCircuitos.h"
#include "data/ListaPiloto.h"
#include "data/RecursosFixture.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/UIText.h"

namespace {

// A menu scene with its three catalogue services wired to an economy, over
// a small catalogue: category "CatA" (A1 400, A2 500, A3 9000), category
// "CatB" (B1), tracks T1 and T3 active and T2 inactive, suits S1 S2 and
// helmets H1 H2.
class EconomiaTest : public RecursosFixture {
 protected:
  void SetUp() override {
    RecursosFixture::SetUp();
    Escribir("Json/Autos/CatA",
             R"({"autos":[{"id":"A1","precio":400},{"id":"A2","precio":500},{"id":"A3","precio":9000}]})");
    Escribir("Json/Autos/CatB", R"({"autos":[{"id":"B1","precio":100}]})");
    Escribir("Json/VORCircuitos", R"({"circuitos":[{"key":"T1","activado":1,"precio":0},)"
                                  R"({"key":"T2","activado":0,"precio":100},{"key":"T3","activado":1,"precio":300}]})");
    Escribir("Json/VORPiloto", R"({"ropa":[{"paint":"S1"},{"paint":"S2","precio":200}],)"
                               R"("cascos":[{"paint":"H1"},{"paint":"H2","precio":150}]})");
    Claves::IDCategoria.Guardar("CatA");
  }

  // Builds the scene; the services load and wake the economy on the next frame.
  void Armar() {
    GameObject* menu = GameObject::Create("Menu");
    eco = menu->AddComponent<Economia>();
    eco->autoBase = "A1";
    eco->circuitoBase = "T1";
    eco->buzoBase = "S1";
    eco->cascoBase = "H1";
    eco->nombreVip = "NombreSecreto";
    etiqueta = GameObject::Create("Dinero", menu->transform)->AddComponent<UIText>();
    eco->txtDinero = etiqueta;
    autos = GameObject::Create("Autos")->AddComponent<ListaAutos>();
    circuitos = GameObject::Create("Circuitos")->AddComponent<ListaCircuitos>();
    pilotos = GameObject::Create("Pilotos")->AddComponent<ListaPiloto>();
    autos->economia = circuitos->economia = pilotos->economia = eco;
    eco->autosBD = autos;
    eco->circuitosBD = circuitos;
    eco->pilotoBD = pilotos;
  }
  void Iniciar() {
    Armar();
    Frames(1);
  }
  Auto* Car(const char* id) { return autos->BuscarAutoPorID(id); }
  Circuito* Track(const char* key) { return circuitos->BuscarCircuitoPorID(key); }
  Piloto* Suit(int i) { return pilotos->GetBuzo(i); }
  Piloto* Helmet(int i) { return pilotos->GetCasco(i); }

  Economia* eco = nullptr;
  UIText* etiqueta = nullptr;
  ListaAutos* autos = nullptr;
  ListaCircuitos* circuitos = nullptr;
  ListaPiloto* pilotos = nullptr;
};

TEST_F(EconomiaTest, BeforeTheCataloguesWakeItThereIsNoMoneyAndNothingIsOwned) {
  Armar();
  EXPECT_EQ(eco->dinero, 0);
  EXPECT_FALSE(eco->autosComprados.has_value());
  EXPECT_FALSE(eco->TieneElAuto(nullptr));
  autos->CargarBD("CatA");  // records exist, but the economy has not matched them yet
  EXPECT_FALSE(eco->TieneElAuto(Car("A1")));
}

TEST_F(EconomiaTest, AFreshStoreShows500AndOwnsExactlyTheBaseItems) {
  Iniciar();
  EXPECT_EQ(eco->dinero, 500);
  EXPECT_EQ(etiqueta->text, "$500");
  EXPECT_TRUE(eco->TieneElAuto(Car("A1")));
  EXPECT_FALSE(eco->TieneElAuto(Car("A2")));
  EXPECT_TRUE(eco->TieneElCircuito(Track("T1")));
  EXPECT_FALSE(eco->TieneElCircuito(Track("T3")));
  EXPECT_TRUE(eco->TieneElBuzo(Suit(0)));
  EXPECT_FALSE(eco->TieneElBuzo(Suit(1)));
  EXPECT_TRUE(eco->TieneElCasco(Helmet(0)));
  EXPECT_FALSE(eco->TieneElCasco(Helmet(1)));
  // The base strings are not written until a purchase or a reset.
  EXPECT_FALSE(Prefs::HasKey(Claves::ComprasJugadorAutos.nombre));
  EXPECT_FALSE(Prefs::HasKey(Claves::ComprasJugadorDinero.nombre));
}

TEST_F(EconomiaTest, EachPurchaseAppendsToTheBaseStringTakesThePriceAndOwnsTheItem) {
  Iniciar();
  eco->SumarGuita(1150);
  struct Caso {
    const char* what;
    const ClaveTexto& clave;
    std::function<void()> comprar;
    std::function<bool()> tiene;
    const char* guardado;
    int saldo;
  };
  const Caso casos[] = {
      {"car", Claves::ComprasJugadorAutos, [&] { eco->ComprarAutoNuevo(Car("A2")); },
       [&] { return eco->TieneElAuto(Car("A2")); }, "A1,A2", 650},
      {"track", Claves::ComprasJugadorCircuitos, [&] { eco->ComprarCircuitoNuevo(Track("T3")); },
       [&] { return eco->TieneElCircuito(Track("T3")); }, "T1,T3", 350},
      {"suit", Claves::ComprasJugadorRopa, [&] { eco->ComprarBuzoNuevo(Suit(1)); },
       [&] { return eco->TieneElBuzo(Suit(1)); }, "S1,S2", 150},
      {"helmet", Claves::ComprasJugadorCascos, [&] { eco->ComprarCascoNuevo(Helmet(1)); },
       [&] { return eco->TieneElCasco(Helmet(1)); }, "H1,H2", 0},
  };
  for (const Caso& c : casos) {
    c.comprar();
    EXPECT_EQ(c.clave.Leer("<none>"), c.guardado) << c.what;
    EXPECT_EQ(eco->dinero, c.saldo) << c.what;
    EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), c.saldo) << c.what;
    EXPECT_TRUE(c.tiene()) << c.what;
  }
  // Every earlier purchase is still owned, and the base items too.
  EXPECT_TRUE(eco->TieneElAuto(Car("A1")));
  EXPECT_TRUE(eco->TieneElCircuito(Track("T3")));
  EXPECT_TRUE(eco->TieneElBuzo(Suit(0)));
  // A second start reads it all back from the store.
  eco->Inicio();
  eco->InicioRopa();
  EXPECT_TRUE(eco->TieneElAuto(Car("A2")));
  EXPECT_TRUE(eco->TieneElCasco(Helmet(1)));
  EXPECT_EQ(eco->dinero, 0);
}

TEST_F(EconomiaTest, APriceEqualToTheBalanceIsAffordableAndLeavesNothing) {
  Iniciar();
  eco->SumarGuita(500);
  EXPECT_TRUE(eco->LeAlcanzaParaElAuto(Car("A2")));  // 500
  EXPECT_FALSE(eco->LeAlcanzaParaElAuto(Car("A3")));
  EXPECT_TRUE(eco->LeAlcanzaParaElCircuito(Track("T3")));
  EXPECT_TRUE(eco->LeAlcanzaParaElPiloto(Helmet(1)));
  eco->ComprarAutoNuevo(Car("A2"));
  EXPECT_EQ(eco->dinero, 0);
  Frames(1);
  EXPECT_EQ(etiqueta->text, "$0");
  EXPECT_FALSE(eco->LeAlcanzaParaElPiloto(Suit(1)));
  EXPECT_TRUE(eco->LeAlcanzaParaElPiloto(Suit(0)));  // free
}

TEST_F(EconomiaTest, OwnedStringsAreSplitAtEveryCommaAndMatchedExactly) {
  struct Caso {
    const char* guardado;
    bool a1, a2, a3;
  };
  const Caso casos[] = {
      {"A1,,A2", true, true, false},       // an empty piece names nothing
      {"A1, A2", true, false, false},      // " A2" is not "A2"
      {",A3,", false, false, true},        // empty pieces at the ends
      {"A2,A2", false, true, false},       // a piece given twice
      {"a1,A1 ,X9", false, false, false},  // case and trailing blanks count
      {"", false, false, false},
  };
  Iniciar();
  for (const Caso& c : casos) {
    Claves::ComprasJugadorAutos.Guardar(c.guardado);
    eco->Inicio();
    EXPECT_EQ(eco->TieneElAuto(Car("A1")), c.a1) << c.guardado;
    EXPECT_EQ(eco->TieneElAuto(Car("A2")), c.a2) << c.guardado;
    EXPECT_EQ(eco->TieneElAuto(Car("A3")), c.a3) << c.guardado;
  }
  Claves::ComprasJugadorAutos.Guardar("A2,A2");
  eco->Inicio();
  EXPECT_EQ(eco->autosComprados->size(), 2u);
}

TEST_F(EconomiaTest, OtherCategoriesIdsStayInTheStringAndCountAgainWhenTheirCategoryIsLoaded) {
  Claves::ComprasJugadorAutos.Guardar("A1,B1");
  Iniciar();
  eco->SumarGuita(1000);
  eco->ComprarAutoNuevo(Car("A2"));
  EXPECT_EQ(Claves::ComprasJugadorAutos.Leer(), "A1,B1,A2");

  // The showroom switches category and wakes the economy again.
  ASSERT_TRUE(autos->NuevaCategoria("CatB"));
  eco->Inicio();
  EXPECT_TRUE(eco->TieneElAuto(Car("B1")));
  EXPECT_EQ(eco->autosComprados->size(), 1u);

  // Back in the first category: the reload made new records, and ownership
  // follows the new ones, never a look-alike copy.
  ASSERT_TRUE(autos->NuevaCategoria("CatA"));
  eco->Inicio();
  EXPECT_TRUE(eco->TieneElAuto(Car("A1")));
  EXPECT_TRUE(eco->TieneElAuto(Car("A2")));
  Auto copia = *Car("A1");
  EXPECT_FALSE(eco->TieneElAuto(&copia));
  for (const Auto* a : *eco->autosComprados) EXPECT_EQ(a, Car(a->id.c_str()));
}

TEST_F(EconomiaTest, ABoughtTrackThatIsNotActiveIsNotOwned) {
  Claves::ComprasJugadorCircuitos.Guardar("T1,T2");
  Iniciar();
  ASSERT_NE(Track("T2"), nullptr);  // still in the catalogue
  EXPECT_FALSE(eco->TieneElCircuito(Track("T2")));
  EXPECT_TRUE(eco->TieneElCircuito(Track("T1")));
  eco->ComprarCircuitoNuevo(Track("T3"));
  EXPECT_EQ(Claves::ComprasJugadorCircuitos.Leer(), "T1,T2,T3");  // kept untouched in the string
}

TEST_F(EconomiaTest, AdditionsAndTheBalanceReplacementAreStored) {
  Iniciar();
  eco->SumarDinero(300);
  EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), 800);
  eco->SumarGuita(42);
  EXPECT_EQ(eco->dinero, 42);
  EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), 42);
  eco->SumarDinero(-100);
  Frames(1);
  EXPECT_EQ(etiqueta->text, "$-58");
  // A sum past the 32-bit range stops at its end instead of wrapping round.
  eco->SumarGuita(INT_MAX - 5);
  eco->SumarDinero(100);
  EXPECT_EQ(eco->dinero, INT_MAX);
  Frames(1);
  EXPECT_EQ(etiqueta->text, "$2147483647");
}

TEST_F(EconomiaTest, TheMoneyLabelFollowsTheBalanceEveryFrameWithoutAllocating) {
  Iniciar();
  eco->SumarGuita(999990);
  Frames(2);
  AllocationCounter allocations;
  for (int i = 0; i < 60; ++i) {
    eco->dinero += 1;
    Frames(1);
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(etiqueta->text, "$1000050");
}

TEST_F(EconomiaTest, RaceMoneyStoredElsewhereIsPickedUpAtTheNextStart) {
  Iniciar();
  Claves::ComprasJugadorDinero.Guardar(Claves::ComprasJugadorDinero.Leer() + 1200);  // a race prize
  EXPECT_EQ(eco->dinero, 500);
  eco->Inicio();
  EXPECT_EQ(eco->dinero, 1700);
}

TEST_F(EconomiaTest, ResetGoesBackToTheBaseItemsAndStoresThem) {
  Claves::ComprasJugadorAutos.Guardar("A1,A2");
  Claves::ComprasJugadorCascos.Guardar("H1,H2");
  Iniciar();
  for (bool infinito : {true, false}) {
    eco->ResetearEconomia(infinito);
    const int saldo = infinito ? 100000 : 500;
    EXPECT_EQ(eco->dinero, saldo);
    EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), saldo);
    EXPECT_EQ(Claves::ComprasJugadorAutos.Leer("<none>"), "A1");
    EXPECT_EQ(Claves::ComprasJugadorCircuitos.Leer("<none>"), "T1");
    EXPECT_EQ(Claves::ComprasJugadorRopa.Leer("<none>"), "S1");
    EXPECT_EQ(Claves::ComprasJugadorCascos.Leer("<none>"), "H1");
    EXPECT_FALSE(eco->TieneElAuto(Car("A2")));
    EXPECT_FALSE(eco->TieneElCasco(Helmet(1)));
    EXPECT_TRUE(eco->TieneElCasco(Helmet(0)));
  }
}

TEST_F(EconomiaTest, TheHiddenNameRestoresAMillionAtEveryStartButNotForOthers) {
  Claves::NombreJugador.Guardar("NombreSecreto");
  Iniciar();
  EXPECT_EQ(eco->dinero, 1000000);
  eco->ComprarAutoNuevo(Car("A3"));
  EXPECT_EQ(eco->dinero, 991000);
  eco->InicioRopa();  // the gear start does not check the name
  EXPECT_EQ(eco->dinero, 991000);
  eco->Inicio();  // re-entering the showroom
  EXPECT_EQ(eco->dinero, 1000000);
  EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), 1000000);

  for (const char* otro : {"nombresecreto", "NombreSecreto ", "Pepe"}) {
    Claves::NombreJugador.Guardar(otro);
    eco->SumarGuita(10);
    eco->Inicio();
    EXPECT_EQ(eco->dinero, 10) << otro;
  }
  // An empty setting grants nothing, not even to a player with no name.
  eco->nombreVip.clear();
  Claves::NombreJugador.Guardar("");
  eco->Inicio();
  EXPECT_EQ(eco->dinero, 10);
}

TEST_F(EconomiaTest, TheSettingsFileFillsTheEconomyAndItsAbsenceSwitchesTheNameOff) {
  Armar();
  Escribir("Ajustes/Economia", R"({"autoBase":"A2","nombreVip":"Otro"})");
  AjustesEconomia::Cargar().Aplicar(*eco);
  EXPECT_EQ(eco->autoBase, "A2");
  EXPECT_EQ(eco->circuitoBase, "T1");  // not in the file: the economy's own
  EXPECT_EQ(eco->nombreVip, "Otro");

  std::filesystem::remove(assets + "/Resources/Ajustes/Economia.json");
  LogCapture silencio;
  AjustesEconomia::Cargar().Aplicar(*eco);
  EXPECT_EQ(eco->nombreVip, "");
  EXPECT_TRUE(silencio.lines().empty());

  eco->nombreVip = "Otro";
  Escribir("Ajustes/Economia", R"({"nombreVip":)");
  LogCapture log;
  AjustesEconomia::Cargar().Aplicar(*eco);
  EXPECT_EQ(eco->nombreVip, "");
  EXPECT_EQ(log.lines().size(), 1u);
}

// The shipped settings carry the hidden name (the code does not), and their
// base items are real, active entries of the shipped catalogue.
TEST(AjustesEconomiaContenido, TheShippedFileHoldsTheHiddenNameAndBaseItemsOfTheCatalogue) {
  AjustesEconomia a = AjustesEconomia::Cargar();
  EXPECT_EQ(a.nombreVip, "ZovaVoroRada80726");
  // The stored default car and track are owned at first start.
  EXPECT_EQ(a.autoBase, Claves::IDAutoPlayer.defecto);
  EXPECT_EQ(a.circuitoBase, Claves::IDCircuitoKey.defecto);
  BDAutos autos;
  BDCircuitos circuitos;
  BDPilotos pilotos;
  ASSERT_TRUE(BDAutos::Cargar(Claves::IDCategoria.defecto, autos));
  ASSERT_TRUE(BDCircuitos::Cargar(circuitos));
  ASSERT_TRUE(BDPilotos::Cargar(pilotos));
  EXPECT_NE(autos.GetAutoPorID(a.autoBase), nullptr);
  bool pista = false, buzo = false, casco = false;
  for (const Circuito& c : circuitos.circuitos) pista |= c.key == a.circuitoBase && c.Activo();
  for (const Piloto& p : pilotos.ropa) buzo |= p.paint == a.buzoBase;
  for (const Piloto& p : pilotos.cascos) casco |= p.paint == a.cascoBase;
  EXPECT_TRUE(pista);
  EXPECT_TRUE(buzo);
  EXPECT_TRUE(casco);
}

}  // namespace
