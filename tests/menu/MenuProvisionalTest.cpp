#include "menu/MenuProvisional.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "career/Campeonato.h"
#include "data/Claves.h"
#include "menu/CargaNiveles.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/SceneManager.h"
#include "platform/UICanvas.h"
#include "platform/UIInputField.h"
#include "platform/UIText.h"

// The start screen of the "Menu" scene, built by its scene builder and
// driven through the operations its buttons call.
namespace {

class MenuProvisionalTest : public EngineFixture {
 protected:
  // Loads "Menu" and runs its first frame (the screen starts).
  MenuProvisional& Abrir() {
    EXPECT_TRUE(SceneManager::LoadScene("Menu"));
    Frames(1);
    GameObject* o = GameObject::Find("MenuProvisional");
    EXPECT_NE(o, nullptr);
    menu = o ? o->GetComponent<MenuProvisional>() : nullptr;
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  std::string Valor(int fila) const { return menu->txtFilas[static_cast<size_t>(fila)]->text; }
  MenuProvisional* menu = nullptr;
};

TEST_F(MenuProvisionalTest, FirstRunAsksForANameAndRefusesAnEmptyOne) {
  MenuProvisional& m = Abrir();
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
  ASSERT_NE(m.menuNombre, nullptr);
  EXPECT_TRUE(m.menuNombre->activeSelf());
  EXPECT_FALSE(m.avisoNombreMal->activeSelf());
  EXPECT_TRUE(m.campoNombre->isFocused());  // typing goes straight into the field

  m.campoNombre->Submit();  // Return on an empty field
  EXPECT_TRUE(m.avisoNombreMal->activeSelf());
  EXPECT_TRUE(m.campoNombre->isFocused());
  EXPECT_TRUE(m.menuNombre->activeSelf());
  EXPECT_EQ(Claves::NombreJugador.Leer(), Claves::NombreJugador.defecto);  // nothing stored

  UICanvas::TypeText("Ana Pérez");  // typed, then Return
  UICanvas::SubmitText();
  EXPECT_EQ(Claves::NombreJugador.Leer(), "Ana Pérez");
  EXPECT_FALSE(m.menuNombre->activeSelf());
  EXPECT_FALSE(m.avisoNombreMal->activeSelf());
  EXPECT_EQ(m.txtNombre->text, "Ana Pérez");

  // Next time the name is known and the panel stays closed.
  Engine::Get().Reset();
  MenuProvisional& otra = Abrir();
  EXPECT_FALSE(otra.menuNombre->activeSelf());
  EXPECT_EQ(otra.txtNombre->text, "Ana Pérez");
}

TEST_F(MenuProvisionalTest, CorrerWithTheDefaultsStoresTheChoicesSpendsATyreSetAndLoadsTheTrack) {
  Claves::NombreJugador.Guardar("Ana");
  MenuProvisional& m = Abrir();
  EXPECT_EQ(Valor(MenuProvisional::kModo), "Práctica");
  EXPECT_EQ(m.economia ? Claves::ComprasJugadorDinero.Leer() : -1, 500);
  ASSERT_TRUE(m.BotonCorrer());  // outside a frame the scene changes at once: m is gone
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "CargandoEscenas");
  EXPECT_EQ(Prefs::GetInt("Sesion", -1), 0);
  EXPECT_EQ(Prefs::GetInt("ModoLeyendas", -1), 0);
  EXPECT_EQ(Prefs::GetString("IDCategoria", ""), "QX2023");
  EXPECT_EQ(Prefs::GetString("IDAutoPlayer", ""), "115QX2023");
  EXPECT_EQ(Prefs::GetString("IDCircuitoKey", ""), "Toay");
  EXPECT_EQ(Prefs::GetInt("IDCircuito", -1), 0);
  EXPECT_EQ(Prefs::GetInt("OpcionesClima", -1), 0);
  EXPECT_FALSE(Prefs::HasKey("OpcionesVueltas"));  // practice has no laps to choose
  EXPECT_EQ(Claves::Gomas.Leer(), 1);
  EXPECT_EQ(CargaNiveles::escena, "Toay");
  EXPECT_FALSE(CargaNiveles::nombreCircuito.empty());
  EXPECT_NE(CargaNiveles::nombreCircuito, "Toay");  // the track's display name, not its key

  for (int i = 0; i < 300 && SceneManager::GetActiveSceneName() != "Toay"; ++i) Frames(1);
  ASSERT_EQ(SceneManager::GetActiveSceneName(), "Toay");
  Frames(2);
  EXPECT_NE(GameObject::FindWithTag("AutoPlayer"), nullptr);
}

TEST_F(MenuProvisionalTest, SelectorsWrapAndOfferOnlyOwnedItems) {
  Claves::NombreJugador.Guardar("Ana");
  // Two normal cars, one legends car and an unknown id; tracks: an inactive
  // one and an unknown key are owned too but cannot be raced.
  Claves::ComprasJugadorAutos.Guardar("115QX2023,59LeyendasQX,17QX2023,NoExiste");
  Claves::ComprasJugadorCircuitos.Guardar("Toay,Altiplano,Costanera,NoExiste");
  Claves::IDCircuitoKey.Guardar("Costanera");
  MenuProvisional& m = Abrir();

  ASSERT_EQ(m.pistas.size(), 2u);
  EXPECT_EQ(m.pistas[0].key, "Toay");
  EXPECT_EQ(m.pistas[1].key, "Costanera");
  EXPECT_EQ(m.eleccion[MenuProvisional::kCircuito], 1);  // the stored track is shown first
  m.Siguiente(MenuProvisional::kCircuito);
  EXPECT_EQ(m.eleccion[MenuProvisional::kCircuito], 0);
  m.Anterior(MenuProvisional::kCircuito);
  EXPECT_EQ(m.eleccion[MenuProvisional::kCircuito], 1);

  ASSERT_EQ(m.autos.size(), 3u);
  std::vector<std::string> normales;
  for (const auto* a : m.AutosDelModo()) normales.push_back(a->id);
  EXPECT_EQ(normales, (std::vector<std::string>{"17QX2023", "115QX2023"}));  // catalogue order
  EXPECT_EQ(m.eleccion[MenuProvisional::kAuto], 1);  // the stored car
  m.Siguiente(MenuProvisional::kAuto);
  EXPECT_EQ(m.eleccion[MenuProvisional::kAuto], 0);

  // Modes wrap both ways; legends mode offers only the legends car.
  EXPECT_EQ(Valor(MenuProvisional::kModo), "Práctica");
  m.Anterior(MenuProvisional::kModo);
  EXPECT_EQ(Valor(MenuProvisional::kModo), "Campeonato");
  m.Siguiente(MenuProvisional::kModo);
  m.Siguiente(MenuProvisional::kModo);
  m.Siguiente(MenuProvisional::kModo);
  m.Siguiente(MenuProvisional::kModo);
  EXPECT_EQ(Valor(MenuProvisional::kModo), "Leyendas");
  ASSERT_EQ(m.AutosDelModo().size(), 1u);
  EXPECT_EQ(m.AutosDelModo()[0]->id, "59LeyendasQX");

  // Laps run 1..kMaxVueltas round; the rows a practice has no use for are hidden.
  EXPECT_FALSE(m.filas[MenuProvisional::kVueltas]->activeSelf());
  m.Siguiente(MenuProvisional::kModo);  // Campeonato
  m.Siguiente(MenuProvisional::kModo);  // Práctica
  m.Siguiente(MenuProvisional::kModo);  // Carrera
  EXPECT_TRUE(m.filas[MenuProvisional::kVueltas]->activeSelf());
  EXPECT_EQ(Valor(MenuProvisional::kVueltas), "3 vueltas");
  m.eleccion[MenuProvisional::kVueltas] = 1;
  m.Anterior(MenuProvisional::kVueltas);
  EXPECT_EQ(m.eleccion[MenuProvisional::kVueltas], MenuProvisional::kMaxVueltas);
  m.Siguiente(MenuProvisional::kVueltas);
  EXPECT_EQ(Valor(MenuProvisional::kVueltas), "1 vuelta");
}

TEST_F(MenuProvisionalTest, ARaceStoresItsOptionsAndALegendsCarItsCategory) {
  Claves::NombreJugador.Guardar("Ana");
  Claves::ComprasJugadorAutos.Guardar("115QX2023,59LeyendasQX");
  MenuProvisional& m = Abrir();
  m.Siguiente(MenuProvisional::kModo);  // Carrera
  m.Siguiente(MenuProvisional::kVueltas);
  m.Anterior(MenuProvisional::kRivales);
  m.Siguiente(MenuProvisional::kFormato);
  m.Siguiente(MenuProvisional::kClima);
  EXPECT_EQ(Valor(MenuProvisional::kFormato), "Solo la final");
  ASSERT_TRUE(m.BotonCorrer());
  EXPECT_EQ(Prefs::GetInt("Sesion", -1), 1);
  EXPECT_EQ(Prefs::GetInt("OpcionesVueltas", -1), 4);
  EXPECT_EQ(Prefs::GetInt("OpcionesCantidadAutos", -1), 2);
  EXPECT_EQ(Prefs::GetInt("OpcionesTipoCarrera", -1), 0);
  EXPECT_EQ(Prefs::GetInt("OpcionesClima", -1), 1);

  Engine::Get().Reset();
  MenuProvisional& otra = Abrir();
  EXPECT_EQ(Valor(MenuProvisional::kModo), "Carrera");  // the stored choices come back
  EXPECT_EQ(Valor(MenuProvisional::kVueltas), "4 vueltas");
  for (int i = 0; i < 2; ++i) otra.Siguiente(MenuProvisional::kModo);  // Leyendas
  ASSERT_TRUE(otra.BotonCorrer());
  EXPECT_EQ(Prefs::GetInt("Sesion", -1), 0);
  EXPECT_EQ(Prefs::GetInt("ModoLeyendas", -1), 1);
  EXPECT_EQ(Prefs::GetString("IDCategoria", ""), "LeyendasQX");
  EXPECT_EQ(Prefs::GetString("IDAutoPlayer", ""), "59LeyendasQX");
  EXPECT_EQ(Prefs::GetInt("IDAuto", -1), 0);
  EXPECT_EQ(Claves::Gomas.Leer(), 0);
}

TEST_F(MenuProvisionalTest, RefusedStartsStoreAndSpendNothing) {
  struct Caso {
    const char* nombre;
    int gomas;
    int pasosModo;  // Siguiente presses on the mode row, from the stored time attack
    const char* aviso;
  };
  const Caso casos[] = {
      {"sin gomas", 0, 0, "No te quedan gomas: conseguí gomas nuevas para correr"},
      {"leyendas sin auto de leyenda", 2, 1, "No tenés ningún auto de leyenda"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Engine::Get().Reset();
    Prefs::DeleteAll();
    Claves::NombreJugador.Guardar("Ana");
    Claves::Gomas.Guardar(c.gomas);
    Claves::Sesion.Guardar(2);
    MenuProvisional& m = Abrir();
    for (int i = 0; i < c.pasosModo; ++i) m.Siguiente(MenuProvisional::kModo);
    CargaNiveles::SetearEscena("");
    EXPECT_FALSE(m.BotonCorrer());
    EXPECT_EQ(m.txtAviso->text, c.aviso);
    EXPECT_EQ(Claves::Gomas.Leer(), c.gomas);
    EXPECT_EQ(Claves::Sesion.Leer(), 2);
    EXPECT_FALSE(Prefs::HasKey("IDAutoPlayer"));
    EXPECT_EQ(CargaNiveles::escena, "");
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    EXPECT_EQ(m.btnGomas->activeSelf(), c.gomas == 0);
  }
  // New tyres put the start back within reach.
  menu->ConseguirGomas();
  EXPECT_EQ(Claves::Gomas.Leer(), MenuProvisional::kGomasRepuestas);
  EXPECT_FALSE(menu->btnGomas->activeSelf());
}

TEST_F(MenuProvisionalTest, AChampionshipStartDrawsOneUpAndGoesToItsFirstTrack) {
  Claves::NombreJugador.Guardar("Ana");
  Claves::ComprasJugadorAutos.Guardar("115QX2023,107TP2023");
  MenuProvisional& m = Abrir();
  m.Anterior(MenuProvisional::kModo);  // Campeonato
  EXPECT_EQ(Valor(MenuProvisional::kCircuito), "Campeonato nuevo");
  EXPECT_FALSE(m.filas[MenuProvisional::kFormato]->activeSelf());  // always a full weekend
  ASSERT_TRUE(m.BotonCorrer());
  std::optional<Campeonato> c = Campeonato::Cargar();
  ASSERT_TRUE(c);
  ASSERT_FALSE(c->calendario.empty());
  const std::string primera = c->calendario[0].idCircuito;
  EXPECT_EQ(Prefs::GetInt("Sesion", -1), 3);
  EXPECT_EQ(Prefs::GetInt("CampeonatoEnCurso", -1), 1);
  EXPECT_EQ(Prefs::GetString("IDCircuitoChamp", ""), primera);
  EXPECT_EQ(CargaNiveles::escena, primera);

  // Back in the menu, the next race is the one shown.
  Engine::Get().Reset();
  MenuProvisional& otra = Abrir();
  EXPECT_EQ(Valor(MenuProvisional::kModo), "Campeonato");
  EXPECT_NE(Valor(MenuProvisional::kCircuito).find("(carrera 1 de 5)"), std::string::npos);
  // Only the championship's category races in it; other modes offer every owned car.
  EXPECT_EQ(otra.categoriaCampeonato, c->idCategoria);
  for (const auto* a : otra.AutosDelModo()) EXPECT_EQ(a->categoria, c->idCategoria);
  EXPECT_EQ(otra.AutosDelModo().size(), 1u);
  otra.Siguiente(MenuProvisional::kModo);  // Práctica
  EXPECT_EQ(otra.AutosDelModo().size(), 2u);
}

TEST_F(MenuProvisionalTest, ThePanelFitsAcrossEveryScreenShape) {
  struct Caso {
    int ancho, alto;  // screen pixels
  };
  const Caso casos[] = {{1280, 720}, {1024, 768}, {1280, 1024}, {1000, 1000}, {720, 1280}, {2560, 1080}};
  Claves::NombreJugador.Guardar("Ana");
  MenuProvisional& m = Abrir();
  const GameObject* panel = GameObject::Find("Panel");
  ASSERT_NE(panel, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
    UICanvas::SetScreenSize(c.ancho, c.alto);
    Frames(1);
    const Rect lienzo = m.lienzo->rect();
    const Rect r = m.lienzo->RectOf(panel);
    EXPECT_GE(r.x, 0.0f);
    EXPECT_LE(r.x + r.width, lienzo.width);
    EXPECT_GE(r.y, 0.0f);
    EXPECT_LE(r.y + r.height, lienzo.height);
    // Wide screens keep the usual scale.
    if (c.ancho * 9 >= c.alto * 16) {
      EXPECT_EQ(m.lienzo->referenceHeight, UICanvas::kReferenceHeight);
    }
  }
  UICanvas::SetScreenSize(2560, 1440);
}

TEST_F(MenuProvisionalTest, SalirAsksTheGameToEnd) {
  MenuProvisional& m = Abrir();
  Engine::Get().quitRequested = false;
  m.Salir();
  EXPECT_TRUE(Engine::Get().quitRequested);
  Engine::Get().quitRequested = false;
}

}  // namespace
