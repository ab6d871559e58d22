// The menu scene "Menu": until the real menus are built, a single start
// screen (MenuProvisional) on a canvas, with the track catalogue and the
// economy it reads. A real "Menu" registered elsewhere replaces it (or is
// kept, whichever registers first).
#include <string>

#include "career/AjustesEconomia.h"
#include "career/Economia.h"
#include "data/ListaCircuitos.h"
#include "menu/MenuProvisional.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"
#include "platform/UIInputField.h"
#include "platform/UIText.h"
#include "scenes/ArmadoUI.h"

namespace {

constexpr Color kFondo{0.06f, 0.08f, 0.12f, 1.0f};
constexpr Color kPanel{0.11f, 0.13f, 0.18f, 0.95f};
constexpr Color kFila{0.16f, 0.18f, 0.24f, 1.0f};
constexpr Color kBoton{0.22f, 0.25f, 0.32f, 1.0f};
constexpr Color kBotonApretado{0.35f, 0.38f, 0.46f, 1.0f};
constexpr Color kCorrer{0.12f, 0.55f, 0.25f, 1.0f};
constexpr Color kSalir{0.55f, 0.14f, 0.12f, 1.0f};
constexpr Color kAmarillo{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color kGris{0.7f, 0.74f, 0.8f, 1.0f};

// A row is 80 units narrower still and its last button ends at 1530, so kAnchoMinimo has to be at
// least 1690 for the rows to hold their contents.
constexpr float kAnchoPanel = MenuProvisional::kAnchoMinimo - 80.0f;  // canvas units across

using Ancla = ArmadoUI::Ancla;
// Each anchor is three points in fractions of a rect: the lower and upper anchors on the parent,
// then the element's own pivot. Equal anchors pin the element to one point, while kLleno stretches
// it over the parent, so the size given with it is a difference from the parent's size: {0, 0}
// fills it exactly.
constexpr Ancla kCentro{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Ancla kArriba{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}};
constexpr Ancla kAbajo{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}};
constexpr Ancla kIzq{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
constexpr Ancla kDer{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
constexpr Ancla kLleno{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// Labels on the start screen clip to their rect.
UIText* Texto(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, const char* texto,
              float tamLetra, UIText::Alignment alin = UIText::Alignment::Center, Color color = Color::white()) {
  UIText* t = ArmadoUI::Texto(nombre, padre, a, pos, tam, texto, tamLetra, alin, color);
  t->overflow = UIText::Overflow::Clip;
  return t;
}

// The label is a child stretched over the button, so it follows the button's size and needs no
// position of its own.
UIButton* Boton(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, const char* etiqueta,
                float tamLetra, Color color = kBoton) {
  GameObject* o = ArmadoUI::Caja(nombre, padre, a, pos, tam);
  auto* img = o->AddComponent<UIImage>();
  auto* b = o->AddComponent<UIButton>();
  b->targetGraphic = img;
  b->normalColor = color;
  // Pressing brightens each channel by half, so kBoton's 0.22 red becomes 0.33. A base channel
  // above about 0.67 would go past 1.
  b->pressedColor = {color.r * 1.5f, color.g * 1.5f, color.b * 1.5f, 1.0f};
  b->disabledColor = {color.r, color.g, color.b, 0.4f};
  // The image was given no colour of its own; it takes the button's, so the tint is refreshed once
  // the colours above are set.
  b->RefreshTint();
  Texto("Texto", o->transform, kLleno, {0, 0}, {0, 0}, etiqueta, tamLetra);
  return b;
}

// One row of choices: its name, the previous and next buttons and the chosen value between them.
void Fila(MenuProvisional* menu, Transform* panel, int fila, const char* nombre) {
  // The row index sets the height, one kPasoFila further along per row, and is also the slot in
  // the menu's txtFilas and filas. It is not checked here, so it must be a valid index of both.
  GameObject* o = ArmadoUI::Imagen(nombre, panel, kArriba, {0, MenuProvisional::kPrimeraFila - MenuProvisional::kPasoFila * fila},
                         {kAnchoPanel - 80.0f, 100.0f}, kFila)
                      ->gameObject;
  Texto("Nombre", o->transform, kIzq, {30, 0}, {380, 90}, nombre, 54, UIText::Alignment::Left, kGris);
  // Offsets in a row run from its left edge to the element's left edge: this button covers 420 to
  // 530, the value 545 to 1405 and the next button 1420 to 1530. Changing one width means shifting
  // whatever follows it.
  Boton("Anterior", o->transform, kIzq, {420, 0}, {110, 84}, "<", 64)->onClick.AddListener([menu, fila] {
    menu->Anterior(fila);
  });
  // The value starts empty; the menu gets the pointer so that it can fill the text in.
  menu->txtFilas[static_cast<size_t>(fila)] =
      Texto("Valor", o->transform, kIzq, {545, 0}, {860, 90}, "", 48, UIText::Alignment::Center);
  Boton("Siguiente", o->transform, kIzq, {1420, 0}, {110, 84}, ">", 64)->onClick.AddListener([menu, fila] {
    menu->Siguiente(fila);
  });
  menu->filas[static_cast<size_t>(fila)] = o;
}

void Construir() {
  // The catalogue and the economy start before the screen that reads them.
  GameObject* datos = GameObject::Create("Economia");
  auto* economia = datos->AddComponent<Economia>();
  AjustesEconomia::Cargar().Aplicar(*economia);
  auto* circuitos = datos->AddComponent<ListaCircuitos>();
  // The catalogue and the economy point at each other, so both components have to exist before
  // either link is made.
  circuitos->economia = economia;
  economia->circuitosBD = circuitos;

  GameObject* lienzo = GameObject::Create("MenuProvisional");
  lienzo->layer = 5;
  auto* canvas = lienzo->AddComponent<UICanvas>();
  Transform* raiz = lienzo->transform;
  ArmadoUI::Imagen("Fondo", raiz, kLleno, {0, 0}, {0, 0}, kFondo);
  // A fixed-size panel in the middle: on a narrow screen the menu draws the
  // whole canvas smaller so that it still fits.
  Transform* panel = ArmadoUI::Imagen("Panel", raiz, kCentro, {0, 0}, {kAnchoPanel, 1400}, kPanel)->transform();
  auto* menu = lienzo->AddComponent<MenuProvisional>();
  menu->lienzo = canvas;
  menu->economia = economia;
  menu->circuitos = circuitos;

  Texto("Titulo", panel, kArriba, {0, -110}, {1200, 170}, "Largada", 150, UIText::Alignment::Center, kAmarillo);
  menu->txtNombre = Texto("Nombre", panel, kArriba, {-480, -245}, {600, 70}, "", 52, UIText::Alignment::Left);
  // This label is handed to the economy, while its neighbours on the same line go to the menu.
  economia->txtDinero = Texto("Dinero", panel, kArriba, {110, -245}, {420, 70}, "", 52, UIText::Alignment::Center);
  menu->txtGomas = Texto("Gomas", panel, kArriba, {560, -245}, {420, 70}, "", 52, UIText::Alignment::Right);

  // A row's place comes from its constant, so the order of these calls does not affect the layout.
  Fila(menu, panel, MenuProvisional::kModo, "Modo");
  Fila(menu, panel, MenuProvisional::kCircuito, "Circuito");
  Fila(menu, panel, MenuProvisional::kAuto, "Auto");
  Fila(menu, panel, MenuProvisional::kVueltas, "Vueltas");
  Fila(menu, panel, MenuProvisional::kRivales, "Rivales");
  Fila(menu, panel, MenuProvisional::kFormato, "Formato");
  Fila(menu, panel, MenuProvisional::kClima, "Clima");

  menu->txtAviso = Texto("Aviso", panel, kAbajo, {0, 250}, {kAnchoPanel - 80, 70}, "", 44,
                         UIText::Alignment::Center, kAmarillo);
  // The callbacks keep a raw pointer to the menu, which sits on the canvas object above every
  // button that uses it.
  Boton("Correr", panel, kAbajo, {-220, 120}, {400, 140}, "Correr", 72, kCorrer)->onClick.AddListener([menu] {
    menu->BotonCorrer();
  });
  Boton("Salir", panel, kAbajo, {220, 120}, {400, 140}, "Salir", 72, kSalir)->onClick.AddListener([menu] {
    menu->Salir();
  });
  UIButton* gomas = Boton("GomasNuevas", panel, kAbajo, {620, 120}, {320, 110}, "Gomas nuevas", 40);
  gomas->onClick.AddListener([menu] { menu->ConseguirGomas(); });
  menu->btnGomas = gomas->gameObject;

  // Name entry, over everything and shielding it.
  UIImage* velo = ArmadoUI::Imagen("MenuNombre", raiz, kLleno, {0, 0}, {0, 0}, {0.0f, 0.0f, 0.0f, 0.8f});
  // The veil covers the whole canvas, and as a raycast target it takes the presses that would
  // otherwise reach the buttons behind it.
  velo->raycastTarget = true;
  Transform* caja = ArmadoUI::Imagen("Caja", velo->transform(), kCentro, {0, 0}, {1300, 640}, kPanel)->transform();
  Texto("Pregunta", caja, kArriba, {0, -100}, {1200, 90}, "¿Cómo te llamás?", 72);
  GameObject* campoObj = ArmadoUI::Imagen("Campo", caja, kCentro, {0, 20}, {1000, 120}, {0.95f, 0.95f, 0.97f, 1.0f})->gameObject;
  auto* campo = campoObj->AddComponent<UIInputField>();
  campo->characterLimit = 24;
  // The hint and the typed text share one rect, 40 units narrower than the field, which leaves a
  // margin of 20 on either side.
  campo->placeholder = Texto("Ayuda", campoObj->transform, kLleno, {0, 0}, {-40, 0}, "Escribí tu nombre", 56,
                             UIText::Alignment::Left, {0.45f, 0.45f, 0.5f, 1.0f});
  campo->textComponent =
      Texto("Texto", campoObj->transform, kLleno, {0, 0}, {-40, 0}, "", 56, UIText::Alignment::Left, kFondo);
  menu->campoNombre = campo;
  // Neither this warning nor the veil is deactivated here, so showing and hiding them is left to
  // the menu that receives them.
  menu->avisoNombreMal =
      Texto("AvisoNombre", caja, kCentro, {0, -100}, {1200, 70}, "Ingresá un nombre", 48, UIText::Alignment::Center,
            kAmarillo)
          ->gameObject;
  Boton("Aceptar", caja, kAbajo, {0, 110}, {440, 130}, "Aceptar", 64, kCorrer)->onClick.AddListener([menu] {
    menu->EntrarNombre();
  });
  // Ending the edit and pressing "Aceptar" both lead to EntrarNombre, so it may run twice for one
  // entry. The text passed by the event is ignored, since the menu has the field itself.
  campo->onEndEdit.AddListener([menu](const std::string&) { menu->EntrarNombre(); });
  menu->menuNombre = velo->gameObject;
}

// The constant exists only to run the registration during static initialization; its value carries
// nothing.
const bool registrado = [] {
  if (!SceneManager::Exists("Menu")) SceneManager::Register("Menu", Construir);
  return true;
}();
}  // namespace
