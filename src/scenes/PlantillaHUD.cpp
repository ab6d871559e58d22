/*
 * Builds the player car's screen overlay in code and wires it to the car. Construir adds the HUD,
 * spotter and arrow components first, because the helpers and blocks that follow create widgets
 * and store pointers to them in those components' fields and lists. Input runs the other way:
 * driving buttons call JXControles on the car, while pause, menu and results buttons call JXHUD.
 * Creation order matters throughout, since it fixes child indices, what lies on top of what, and
 * which list entry belongs to which control layout.
 */
#include "scenes/PlantillaHUD.h"

#include <functional>
#include <memory>
#include <string>

#include "hud/JXHUD.h"
#include "hud/JXSpotter.h"
#include "hud/ProximidadAlAuto.h"
#include "platform/Color.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/ArmadoUI.h"
#include "race/JXTiempos.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXControles.h"

namespace {

// The last component is opacity: read-out panels let more of the track through (0.55) than the
// backdrop of the pause and pit menus (0.7).
constexpr Color kPanel{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kFondoMenu{0.0f, 0.0f, 0.0f, 0.7f};
constexpr Color kBoton{0.16f, 0.18f, 0.22f, 0.85f};
constexpr Color kRojo{0.9f, 0.08f, 0.06f, 1.0f};
constexpr Color kVerde{0.15f, 0.8f, 0.3f, 1.0f};
constexpr Color kAmarillo{1.0f, 0.8f, 0.1f, 1.0f};

// The proximity arrow's picture, white, tinted by the arrows' colour.
constexpr const char* kImagenFlechita = "Imagenes/HUD/Flechita";
// The rev counter's face: an arc with ticks over the needle's sweep.
constexpr const char* kImagenEsfera = "Imagenes/HUD/Esfera";

using Ancla = ArmadoUI::Ancla;
// Each anchor gives the lower and upper anchor points and then the pivot, as fractions with y
// upwards. The pivot sits on the anchored corner or edge, so a position is the gap from there:
// kArribaDer with {-30, -30} leaves 30 units to the top and right edges.
constexpr Ancla kAbajoIzq{{0, 0}, {0, 0}, {0, 0}};
constexpr Ancla kAbajoDer{{1, 0}, {1, 0}, {1, 0}};
constexpr Ancla kAbajoCentro{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
constexpr Ancla kArribaIzq{{0, 1}, {0, 1}, {0, 1}};
constexpr Ancla kArribaDer{{1, 1}, {1, 1}, {1, 1}};
constexpr Ancla kArribaCentro{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
constexpr Ancla kCentro{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
constexpr Ancla kIzqCentro{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
constexpr Ancla kDerCentro{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
// Stretched over the parent, so the size passed with it is a difference and not a length: {0, 0}
// fills the parent, and {-40, 0} leaves 20 units free at the left and at the right.
constexpr Ancla kLleno{{0, 0}, {1, 1}, {0.5f, 0.5f}};
// Inside a parent: its left / right part.
constexpr Ancla kIzq{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
constexpr Ancla kDer{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};

// A horizontal gauge drawn by filling part of one image, empty until something sets fillAmount.
// With haciaIzquierda the fill starts at the right end and grows to the left.
UIImage* Barra(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, Color color,
               bool haciaIzquierda = false) {
  UIImage* img = ArmadoUI::Imagen(nombre, padre, a, pos, tam, color);
  img->type = UIImage::Type::Filled;
  img->fillMethod = UIImage::FillMethod::Horizontal;
  img->fillFromEnd = haciaIzquierda;
  img->fillAmount = 0.0f;
  return img;
}

// Forwards to ArmadoUI::Texto and exists for its defaults: left-aligned and white.
UIText* Texto(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, const char* texto,
              float tamLetra, UIText::Alignment alin = UIText::Alignment::Left, Color color = Color::white()) {
  return ArmadoUI::Texto(nombre, padre, a, pos, tam, texto, tamLetra, alin, color);
}

// The button's own image is the graphic it tints, and the label is a stretched child that follows
// the button's size. The label is child 0, which Esquema relies on; with a null etiqueta there is
// no child at all.
UIButton* Boton(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, const char* etiqueta,
                float tamLetra = 48.0f) {
  GameObject* o = ArmadoUI::Caja(nombre, padre, a, pos, tam);
  auto* img = o->AddComponent<UIImage>();
  img->color = kBoton;
  auto* b = o->AddComponent<UIButton>();
  b->targetGraphic = img;
  b->normalColor = kBoton;
  b->pressedColor = {0.35f, 0.38f, 0.45f, 0.95f};
  b->disabledColor = {0.16f, 0.18f, 0.22f, 0.4f};
  // Comes after the three state colours are assigned, so that the tint shown is taken from them.
  b->RefreshTint();
  if (etiqueta) {
    UIText* t = Texto("Texto", o->transform, kLleno, {0, 0}, {0, 0}, etiqueta, tamLetra, UIText::Alignment::Center);
    // A label too wide for its button is cut at the edge instead of running over its neighbours.
    t->overflow = UIText::Overflow::Clip;
  }
  return b;
}

// A full-screen panel that takes every pointer, so nothing beneath it is pressed.
GameObject* Fondo(const char* nombre, Transform* padre, Color color) {
  UIImage* img = ArmadoUI::Imagen(nombre, padre, kLleno, {0, 0}, {0, 0}, color);
  img->raycastTarget = true;
  return img->gameObject;
}

// The input component of the car, looked up when a control is touched: the
// template's components may be added in any order.
using Accion = void (JXControles::*)();
std::function<void()> Controles(GameObject* autoJugador, Accion accion) {
  return [autoJugador, accion] {
    // PlantillasAutos adds JXControles in ArmarJugador, after the overlay is built, so a pointer
    // taken while building would be null. Until the component exists a touch does nothing. The
    // member pointer itself is not checked and must not be null.
    if (auto* c = autoJugador->GetComponent<JXControles>()) (c->*accion)();
  };
}

// Listens to press and release rather than to a click, so a control acts from the moment it is
// touched until it is let go. A null soltar makes it act on the press alone, as reverse and camera
// do; apretar is required.
void Pedal(UIButton* b, GameObject* autoJugador, Accion apretar, Accion soltar) {
  b->onPress.AddListener(Controles(autoJugador, apretar));
  if (soltar) b->onRelease.AddListener(Controles(autoJugador, soltar));
}

// One control layout. `pedalesDerecha`: throttle and brake under the right
// thumb, the steering under the left one; otherwise mirrored.
GameObject* Esquema(int i, bool pedalesDerecha, Transform* canvas, GameObject* autoJugador, JXHUD* hud) {
  // Each call appends exactly one entry to every per-layout list of the HUD, so entry i of
  // txtReversa, flechas, tilteando, imgAguja and the others belongs to "Esquema" i. Skipping a
  // widget in one layout would shift the entries after it.
  const std::string nombre = "Esquema" + std::to_string(i);
  GameObject* panel = ArmadoUI::Caja(nombre.c_str(), canvas, kLleno, {0, 0}, {0, 0});
  Transform* p = panel->transform;
  const Ancla& ladoPedales = pedalesDerecha ? kAbajoDer : kAbajoIzq;
  const Ancla& ladoDireccion = pedalesDerecha ? kAbajoIzq : kAbajoDer;
  // The sign mirrors the layout. With the pedals on the right, the throttle sits at x = -40 and
  // the brake at -330, which is 40 of margin, 260 of throttle and a gap of 30; on the left the
  // same numbers are positive.
  const float s = pedalesDerecha ? -1.0f : 1.0f;  // inward from the pedals' edge

  UIButton* acelerador = Boton("Acelerador", p, ladoPedales, {s * 40, 40}, {260, 420}, "Acelerar", 40);
  Pedal(acelerador, autoJugador, &JXControles::TouchAcelerador, &JXControles::UntouchAcelerador);
  UIButton* freno = Boton("Freno", p, ladoPedales, {s * 330, 40}, {260, 300}, "Frenar", 40);
  Pedal(freno, autoJugador, &JXControles::TouchFreno, &JXControles::UntouchFreno);
  UIButton* reversa = Boton("Reversa", p, ladoPedales, {s * 330, 370}, {260, 130}, "R", 64);
  Pedal(reversa, autoJugador, &JXControles::TouchReversa, nullptr);
  // Child 0 is the label made by Boton. The HUD keeps the text and not the button, so reverse must
  // keep a non-null label.
  hud->txtReversa.push_back(reversa->transform()->GetChild(0)->gameObject->GetComponent<UIText>());

  // The box lies flush in the corner and the margins are inside it: the left arrow spans 40 to 340
  // and the right one 380 to 680 of its 720 units. Both hang from one object, so they can be shown
  // or hidden together.
  GameObject* flechas = ArmadoUI::Caja("Flechas", p, ladoDireccion, {0, 0}, {720, 380});
  UIButton* izq = Boton("Izquierda", flechas->transform, kIzq, {40, 0}, {300, 300}, "<", 110);
  Pedal(izq, autoJugador, &JXControles::TouchIzquierda, &JXControles::UntouchIzquierda);
  UIButton* der = Boton("Derecha", flechas->transform, kDer, {-40, 0}, {300, 300}, ">", 110);
  Pedal(der, autoJugador, &JXControles::TouchDerecha, &JXControles::UntouchDerecha);
  hud->flechas.push_back(flechas);

  // Takes the same corner as the arrows, as the alternative to them. The sign is the opposite of
  // the pedals' because this panel is anchored to the other edge.
  GameObject* tilt = ArmadoUI::Caja("Tilteando", p, ladoDireccion, {-s * 40, 40}, {640, 160});
  tilt->AddComponent<UIImage>()->color = kPanel;
  UIText* txtTilt = Texto("Texto", tilt->transform, kLleno, {0, 0}, {-40, 0},
                          "Inclinación: girá el dispositivo para doblar", 34, UIText::Alignment::Center);
  txtTilt->overflow = UIText::Overflow::Clip;
  txtTilt->wrap = true;  // two lines: the panel is narrower than the sentence
  hud->tilteando.push_back(tilt);

  // Camera and rear view beside the pedals, higher up.
  UIButton* camara = Boton("Camara", p, pedalesDerecha ? kDerCentro : kIzqCentro, {s * 40, 40}, {200, 130}, "Cámara", 34);
  Pedal(camara, autoJugador, &JXControles::TouchCamaras, nullptr);
  // Camera and mirror are placed from the middle of the edge, not from the bottom. On a canvas
  // 1440 high the mirror button's lower edge is at 720 - 120 - 65 = 535, clear of the reverse
  // button, which ends at 500.
  UIButton* espejo =
      Boton("Espejo", p, pedalesDerecha ? kDerCentro : kIzqCentro, {s * 40, -120}, {200, 130}, "Espejo", 34);
  Pedal(espejo, autoJugador, &JXControles::TouchEspejo, &JXControles::UntouchEspejo);

  // Instruments at the bottom centre of this layout: the rev dial with the
  // gear in its middle, the speed under it, then the rev bar and the fuel gauge.
  GameObject* dial = ArmadoUI::Caja("Instrumentos", p, kAbajoCentro, {0, 20}, {460, 380});
  dial->AddComponent<UIImage>()->color = kPanel;
  Transform* d = dial->transform;
  // 230 is half the panel's width of 460. The face, the needle and the gear are all placed from
  // this point, so moving it moves the three together; the face's radius of 95 reaches 375 of the
  // panel's 380 units of height.
  const Vector2 centroReloj{230, 280};  // the needle's pivot, panel units from its lower-left corner
  ArmadoUI::Imagen("Esfera", d, kAbajoIzq, {centroReloj.x - 95, centroReloj.y - 95}, {190, 190}, {1, 1, 1, 0.7f})->sprite =
      Resources::LoadTexture(kImagenEsfera);
  // The needle turns about its pivot at the bottom of a thin image, under the gear.
  GameObject* agujaPie = ArmadoUI::Caja("Reloj", d, kAbajoIzq, centroReloj, {0, 0});
  UIImage* aguja = ArmadoUI::Imagen("Aguja", agujaPie->transform, kCentro, {0, 0}, {8, 88}, kRojo);
  // Moving the pivot to the image's bottom edge puts its base on the zero-size "Reloj" point, so
  // turning the image swings it about the dial's centre. With the default centre pivot it would
  // spin about its own middle. Its length of 88 stays inside the face's radius of 95.
  aguja->gameObject->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
  hud->imgAguja.push_back(aguja);
  // Created after the needle so that the gear is drawn over it.
  hud->txtCambio.push_back(Texto("Cambio", d, kAbajoIzq, {centroReloj.x - 60, centroReloj.y - 60}, {120, 120}, "1", 112,
                                 UIText::Alignment::Center, kAmarillo));
  hud->txtVelocidad.push_back(
      Texto("Velocidad", d, kAbajoIzq, {20, 112}, {420, 76}, "0 km/h", 64, UIText::Alignment::Center));
  // The faint track has the same position and size as the bar and is created first, so it shows
  // through wherever the bar is not filled. The two rectangles must be changed together; the fuel
  // gauge works the same way.
  ArmadoUI::Imagen("FondoTacometro", d, kAbajoIzq, {20, 72}, {420, 32}, {1, 1, 1, 0.15f});
  hud->imgTacometro.push_back(Barra("Tacometro", d, kAbajoIzq, {20, 72}, {420, 32}, kVerde));
  Texto("TextoNafta", d, kAbajoIzq, {20, 18}, {110, 40}, "Nafta", 30);
  ArmadoUI::Imagen("FondoNafta", d, kAbajoIzq, {140, 22}, {300, 32}, {1, 1, 1, 0.15f});
  hud->imgNafta.push_back(Barra("Nafta", d, kAbajoIzq, {140, 22}, {300, 32}, kAmarillo));
  return panel;
}

// One results screen: 0 title, 1 captions, 2 rows, 3 button, 4 the player's position.
GameObject* Resultados(const char* nombre, const char* titulo, const char* columna, Transform* canvas,
                       GameObject*& filasOut) {
  GameObject* pantalla = Fondo(nombre, canvas, {0.02f, 0.03f, 0.06f, 0.88f});
  Transform* t = pantalla->transform;
  Texto("Titulo", t, kArribaCentro, {0, -30}, {1200, 90}, titulo, 72, UIText::Alignment::Center);
  // The captions use the same anchors, offsets and widths as the cells of each row below, which is
  // what keeps the columns aligned.
  GameObject* cabecera = ArmadoUI::Caja("Encabezado", t, kArribaCentro, {0, -130}, {1200, 44});
  Texto("Posicion", cabecera->transform, kIzq, {0, 0}, {110, 44}, "Pos.", 30, UIText::Alignment::Right, kAmarillo);
  Texto("Piloto", cabecera->transform, kIzq, {150, 0}, {700, 44}, "Piloto", 30, UIText::Alignment::Left, kAmarillo);
  Texto("Columna", cabecera->transform, kDer, {0, 0}, {300, 44}, columna, 30, UIText::Alignment::Right, kAmarillo);
  // The height is written out for 25 rows of 40 and does not follow kFilasResultados. From 180
  // below the top the rows end at 1180, leaving 260 of the 1440 units for the buttons and the
  // position label.
  GameObject* filas = ArmadoUI::Caja("Posiciones", t, kArribaCentro, {0, -180}, {1200, 25 * 40});
  for (int i = 0; i < JXHUD::kFilasResultados; ++i) {
    const std::string n = "Fila" + std::to_string(i);
    // Rows are stacked downwards from the top: row 0 at y = 0, row 3 at -120, row 24 at -960. They
    // are created with empty texts, and each one holds position, driver and value as children 0, 1
    // and 2.
    GameObject* fila = ArmadoUI::Caja(n.c_str(), filas->transform, kArribaIzq, {0, -40.0f * i}, {1200, 40});
    // Even rows are slightly brighter than odd ones, to help the eye follow a line across the 1200
    // units.
    fila->AddComponent<UIImage>()->color = i % 2 ? Color(1, 1, 1, 0.04f) : Color(1, 1, 1, 0.08f);
    Texto("Posicion", fila->transform, kIzq, {0, 0}, {110, 40}, "", 30, UIText::Alignment::Right);
    UIText* piloto = Texto("Piloto", fila->transform, kIzq, {150, 0}, {700, 40}, "", 30);
    piloto->overflow = UIText::Overflow::Clip;  // a long name is cut at its cell
    // The cell keeps the name "Tiempo" on every results screen, also on those whose caption reads
    // "Vueltas".
    Texto("Tiempo", fila->transform, kDer, {0, 0}, {300, 40}, "", 30, UIText::Alignment::Right);
  }
  filasOut = filas;
  return pantalla;
}

}  // namespace

// Meant to run once per car, since each call adds new components and another canvas. JXTiempos has
// to be on "Sensor" beforehand, because it is looked up here and not on use; JXControles may be
// added later.
GameObject* PlantillaHUD::Construir(GameObject* autoJugador) {
  Transform* raiz = autoJugador->transform;
  auto* hud = autoJugador->AddComponent<JXHUD>();
  auto* spotter = autoJugador->AddComponent<JXSpotter>();
  auto* flechitas = autoJugador->AddComponent<ProximidadAlAuto>();
  hud->auto_ = autoJugador->GetComponent<JXControlador>();
  spotter->auto_ = hud->auto_;
  // Links lap timing and spotter in both directions, and lap timing to the HUD. If the node or its
  // component is absent, these links are left unset and the overlay is still built.
  if (Transform* sensor = raiz->Find("Sensor"))
    if (auto* tiempos = sensor->gameObject->GetComponent<JXTiempos>()) {
      hud->tiempos = tiempos;
      spotter->tiempos = tiempos;
      tiempos->spotter = spotter;
    }

  GameObject* hudObj = GameObject::Create("HUD", raiz);
  hudObj->layer = 5;
  auto* canvas = hudObj->AddComponent<UICanvas>();
  hudObj->AddComponent<RectTransform>()->Stretch();
  hud->canvas = canvas;
  Transform* c = hudObj->transform;

  // Layout 0 has the pedals on the right and layout 1 on the left, in the order the HUD's list is
  // indexed. Both are left active here and cover the same screen, so choosing one is up to whoever
  // uses Esquemas.
  for (int i = 0; i < kEsquemas; ++i) hud->Esquemas.push_back(Esquema(i, i == 0, c, autoJugador, hud));
  // The needle sweeps clockwise from the left (0 revolutions) to the right (10000).
  hud->agujaRotCero = 120.0f;
  hud->agujaRotMax = -120.0f;

  // Lap and time read-outs, top left.
  GameObject* practica = ArmadoUI::Caja("Practica", c, kArribaIzq, {30, -30}, {620, 250});
  practica->AddComponent<UIImage>()->color = kPanel;
  Transform* pr = practica->transform;
  hud->txtVueltas = Texto("Vueltas", pr, kArribaIzq, {24, -16}, {570, 70}, "0 vueltas", 56);
  Texto("TextoMejor", pr, kArribaIzq, {24, -96}, {240, 60}, "Mejor", 40, UIText::Alignment::Left, kAmarillo);
  hud->txtMejorVuelta = Texto("MejorVuelta", pr, kArribaIzq, {270, -96}, {320, 60}, "-:--.---", 48);
  Texto("TextoUltima", pr, kArribaIzq, {24, -166}, {240, 60}, "Última", 40, UIText::Alignment::Left, kAmarillo);
  hud->txtUltimaVuelta = Texto("UltimaVuelta", pr, kArribaIzq, {270, -166}, {320, 60}, "-:--.---", 48);
  hud->HUDPractica.push_back(practica);

  // Occupies the same top-left corner as "Practica", so the two are alternatives; each goes into
  // its own list of the HUD so they can be switched separately.
  GameObject* carrera = ArmadoUI::Caja("Carrera", c, kArribaIzq, {30, -30}, {620, 180});
  carrera->AddComponent<UIImage>()->color = kPanel;
  hud->txtPosicionRace = Texto("Posicion", carrera->transform, kArribaIzq, {24, -16}, {570, 80}, "Posición: 0/0", 60);
  hud->txtVueltasRace = Texto("Vueltas", carrera->transform, kArribaIzq, {24, -100}, {570, 64}, "0/0 vueltas", 50);
  hud->HUDCarrera.push_back(carrera);

  // Lap delta, top centre: the number over two bars growing from the middle.
  GameObject* delta = ArmadoUI::Caja("Delta", c, kArribaCentro, {0, -30}, {520, 130});
  delta->AddComponent<UIImage>()->color = kPanel;
  Transform* dt = delta->transform;
  hud->txtDifDelta = Texto("Diferencia", dt, kArribaCentro, {0, -8}, {480, 70}, "", 60, UIText::Alignment::Center);
  ArmadoUI::Imagen("FondoBarras", dt, kAbajoCentro, {0, 16}, {480, 30}, {1, 1, 1, 0.15f});  // the bars' track, both ways
  // Centred at -120 and 240 wide, this bar covers -240 to 0 and fills from its right end, so it
  // grows leftwards from the middle. The other covers 0 to 240 and grows rightwards; together they
  // match the 480 units of the track.
  hud->imgPosDelta = Barra("Adelante", dt, kAbajoCentro, {-120, 16}, {240, 30}, kVerde, true);
  hud->imgNegDelta = Barra("Atras", dt, kAbajoCentro, {120, 16}, {240, 30}, kRojo);
  delta->SetActive(false);  // shown once there is a best lap to compare with
  hud->panelDelta = delta;

  // Off-track warning, under the light panel.
  GameObject* offtracks = ArmadoUI::Caja("Offtracks", c, kArribaCentro, {0, -360}, {640, 90});
  offtracks->AddComponent<UIImage>()->color = {0.6f, 0.05f, 0.03f, 0.8f};
  Texto("Texto", offtracks->transform, kLleno, {0, 0}, {-20, 0}, "¡Fuera de pista! Vuelta anulada", 36,
        UIText::Alignment::Center);
  offtracks->SetActive(false);
  // Holds the whole warning panel, not its text, so switching it shows or hides background and
  // message together.
  hud->txtOfftracks = offtracks;

  // Start lights: four dark lamps, and one stage per number of lit reds.
  GameObject* semaforo = ArmadoUI::Caja("Semaforo", c, kArribaCentro, {0, -170}, {580, 160});
  semaforo->AddComponent<UIImage>()->color = {0.05f, 0.05f, 0.05f, 0.9f};
  for (int i = 0; i < 4; ++i) {
    const std::string n = "Lampara" + std::to_string(i);
    // Four lamps of 110 with gaps of 30 start at 25, 165, 305 and 445; the last ends at 555,
    // leaving the same margin of 25 on both sides of the 580 units.
    ArmadoUI::Imagen(n.c_str(), semaforo->transform, kIzq, {25.0f + 140.0f * i, 0}, {110, 110}, {0.2f, 0.02f, 0.02f, 1});
  }
  // The HUD has four separate fields for the stages; collecting their addresses lets the loop fill
  // them by index.
  GameObject** etapas[4] = {&hud->semaf1, &hud->semaf2, &hud->semaf3, &hud->semaf4};
  for (int e = 0; e < 4; ++e) {
    const std::string n = "Semaf" + std::to_string(e + 1);
    GameObject* etapa = ArmadoUI::Caja(n.c_str(), semaforo->transform, kLleno, {0, 0}, {0, 0});
    // Stage e holds e + 1 reds at the positions of the dark lamps: "Semaf3" is built with e = 2
    // and gets lamps 0, 1 and 2. Each stage is complete in itself, so showing one is enough to
    // show its number of lights.
    for (int i = 0; i <= e; ++i) {
      const std::string l = "Roja" + std::to_string(i);
      ArmadoUI::Imagen(l.c_str(), etapa->transform, kIzq, {25.0f + 140.0f * i, 0}, {110, 110}, kRojo);
    }
    // Stages and panel are hidden separately, so a light appears only when both its stage and the
    // panel are active.
    etapa->SetActive(false);
    *etapas[e] = etapa;
  }
  semaforo->SetActive(false);
  hud->semaforoObj = semaforo;

  // The spotter's radio box, left of centre.
  GameObject* radio = ArmadoUI::Caja("Radio", c, kIzqCentro, {30, 280}, {600, 200});
  radio->AddComponent<UIImage>()->color = {0.05f, 0.1f, 0.2f, 0.8f};
  Texto("Titulo", radio->transform, kArribaIzq, {20, -10}, {300, 44}, "Radio", 32, UIText::Alignment::Left, kAmarillo);
  UIText* txtRadio = Texto("Mensaje", radio->transform, kArribaIzq, {20, -56}, {560, 130}, "", 34);
  txtRadio->overflow = UIText::Overflow::Clip;
  txtRadio->wrap = true;  // the longer calls take two or three lines
  radio->SetActive(false);
  spotter->objRadio = radio;
  spotter->txtRadio = txtRadio;

  // Proximity arrows: they turn about the screen's centre, the image above the pivot pointing up.
  GameObject* grupoFlechas = ArmadoUI::Caja("Flechitas", c, kCentro, {0, 100}, {0, 0});  // clear of the instruments
  // Loaded once and shared by all the arrows. If it fails, the error is logged and building goes
  // on with an empty sprite, so the lists below still get all their entries.
  const std::shared_ptr<Texture> dibujoFlecha = Resources::LoadTexture(kImagenFlechita);
  if (!dibujoFlecha) Log::Error(std::string("Falta la imagen de las flechitas: ") + kImagenFlechita);
  for (int i = 0; i < ProximidadAlAuto::kMaxFlechas; ++i) {
    const std::string n = "Flechita" + std::to_string(i);
    GameObject* flecha = ArmadoUI::Caja(n.c_str(), grupoFlechas->transform, kCentro, {0, 0}, {0, 0});
    // The parent is a point without size and the image sits 260 units above it, so turning the
    // parent carries the arrow round a circle of radius 260 while it keeps pointing outwards.
    ArmadoUI::Imagen("Imagen", flecha->transform, kCentro, {0, 260}, {90, 120}, kRojo)->sprite = dibujoFlecha;
    flecha->SetActive(false);
    flechitas->flechitasHUD.push_back(flecha);
    const std::string s = "Señuelo" + std::to_string(i);
    // The decoy is a child of the car and not of the canvas: it lives in the 3D world, half a unit
    // above the car's origin. It is appended in the same pass as its arrow, so equal indices in
    // the two lists form a pair.
    GameObject* señuelo = GameObject::Create(s, raiz);
    señuelo->transform->localPosition = {0, 0.5f, 0};
    flechitas->señuelosFlechitas.push_back(señuelo);
  }

  // Pause button, top right.
  UIButton* pausar = Boton("Pausar", c, kArribaDer, {-30, -30}, {150, 150}, "II", 72);
  // The listeners keep a plain pointer to the HUD. It is a component of the same car the canvas
  // hangs from, so the canvas should not be moved to an owner that outlives the car.
  pausar->onClick.AddListener([hud] { hud->TouchPausa(); });

  // Pause menu: resume, exit, and the steering mode.
  GameObject* menuPausa = Fondo("MenuPausa", c, kFondoMenu);
  Transform* mp = menuPausa->transform;
  Texto("Titulo", mp, kCentro, {0, 420}, {1000, 110}, "Pausa", 96, UIText::Alignment::Center);
  Boton("Reanudar", mp, kCentro, {0, 240}, {700, 150}, "Reanudar", 60)->onClick.AddListener([hud] { hud->TouchReanudar(); });
  Boton("Salir", mp, kCentro, {0, 60}, {700, 150}, "Salir al menú", 60)->onClick.AddListener([hud] { hud->TouchSalir(); });
  Texto("TextoDireccion", mp, kCentro, {0, -100}, {1000, 70}, "Dirección", 48, UIText::Alignment::Center, kAmarillo);
  // The two steering modes share a row: centred at -270 and 270 with a width of 520, they leave 20
  // units between them.
  Boton("ConBotones", mp, kCentro, {-270, -240}, {520, 130}, "Botones", 52)
      ->onClick.AddListener([hud] { hud->TouchConBoton(); });
  Boton("Tilteando", mp, kCentro, {270, -240}, {520, 130}, "Inclinación", 52)
      ->onClick.AddListener([hud] { hud->TouchTilteando(); });
  menuPausa->SetActive(false);
  hud->menuPausa = menuPausa;

  // Pit menu: tyres, fuel, back to the track.
  GameObject* menuBoxes = Fondo("MenuBoxes", c, kFondoMenu);
  Transform* mb = menuBoxes->transform;
  Texto("Titulo", mb, kCentro, {0, 380}, {1000, 110}, "Boxes", 96, UIText::Alignment::Center);
  Boton("Gomas", mb, kCentro, {0, 200}, {760, 150}, "Gomas nuevas", 60)->onClick.AddListener([hud] { hud->CambioDeGomas(); });
  Boton("Nafta", mb, kCentro, {0, 20}, {760, 150}, "Cargar nafta", 60)->onClick.AddListener([hud] { hud->CambioDeNafta(); });
  Boton("Volver", mb, kCentro, {0, -160}, {760, 150}, "Volver a pista", 60)
      ->onClick.AddListener([hud] { hud->TouchBoxesVolver(); });
  menuBoxes->SetActive(false);
  hud->menuBoxes = menuBoxes;

  // Results screens.
  struct Pantalla {
    const char* nombre;
    const char* titulo;
    const char* columna;
    GameObject** pantalla;
    GameObject** filas;
  };
  const Pantalla pantallas[3] = {
      {"QualyTerminada", "Clasificación terminada", "Tiempo", &hud->hudQualyTerminada, &hud->hudQualyTerminadaPosiciones},
      {"SerieTerminada", "Serie terminada", "Vueltas", &hud->hudSerieTerminada, &hud->hudSerieTerminadaPosiciones},
      {"FinalTerminada", "Final terminada", "Vueltas", &hud->hudFinalTerminada, &hud->hudFinalTerminadaPosiciones},
  };
  for (int i = 0; i < 3; ++i) {
    const Pantalla& p = pantallas[i];
    // The row container is written directly into the HUD's field through the reference parameter;
    // the screen's root is stored at the end of the loop.
    GameObject* pantalla = Resultados(p.nombre, p.titulo, p.columna, c, *p.filas);
    Transform* t = pantalla->transform;
    // This button must come straight after Resultados, which leaves three children, so that it
    // becomes child 3. The final has no session after it, so its button in that place leaves for
    // the menu.
    if (i == 0)
      Boton("Siguiente", t, kAbajoDer, {-40, 40}, {560, 140}, "Siguiente sesión", 52)
          ->onClick.AddListener([hud] { hud->SiguienteSesionQualy(); });
    else if (i == 1)
      Boton("Siguiente", t, kAbajoDer, {-40, 40}, {560, 140}, "Siguiente sesión", 52)
          ->onClick.AddListener([hud] { hud->SiguienteSesionSerie(); });
    else
      Boton("Salir", t, kAbajoDer, {-40, 40}, {560, 140}, "Salir al menú", 52)
          ->onClick.AddListener([hud] { hud->TouchSalir(); });
    Texto("Puesto", t, kAbajoIzq, {40, 40}, {700, 140}, "", 84, UIText::Alignment::Left, kAmarillo);  // child 4
    // The first two screens also need a way out. It is added last, as child 5, so the indices of
    // the button and the position label are the same on all three screens.
    if (i < 2)
      Boton("Salir", t, kAbajoCentro, {0, 40}, {420, 140}, "Salir", 52)->onClick.AddListener([hud] { hud->TouchSalir(); });
    pantalla->SetActive(false);
    *p.pantalla = pantalla;
  }
  return hudObj;
}
