/*
 * Runs a start screen that offers the owned tracks and cars, lets the player step through one
 * option per row, and turns the result into a race start. Start fills pistas and autos, then
 * restores the stored choices into eleccion, which the row texts, the visibility rules and the
 * race button all read. Anterior and Siguiente change a row's entry and redraw through Refrescar.
 * BotonCorrer converts the entries into a Pedido, has EleccionesMenu check it, and passes a track
 * to CargaNiveles before the scene change. In championship mode that track comes from the saved
 * calendar, not from the track row.
 */
#include "menu/MenuProvisional.h"

#include <iterator>
#include <optional>

#include "career/Campeonato.h"
#include "career/Economia.h"
#include "career/NuevoCampeonato.h"
#include "data/BDAutos.h"
#include "data/BDCategorias.h"
#include "data/Circuito.h"
#include "data/Claves.h"
#include "data/ListaCircuitos.h"
#include "menu/CargaNiveles.h"
#include "menu/EleccionesMenu.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/UICanvas.h"
#include "platform/UIInputField.h"
#include "platform/UIText.h"
#include "race/JXManagerPista.h"

namespace {

// Field-size options: the track manager's own table of computer-driven cars.
constexpr int kOpcionesRivales = static_cast<int>(std::size(JXManagerPista::kCantidadesIA));

// The championship still to be raced, or none (never created, or over).
std::optional<Campeonato> CampeonatoEnCurso() {
  // A saved championship counts only while this flag is set. carrerasActuales is a zero-based
  // index into calendario: with 10 races, 0 to 9 pass and 10 gives none. Callers index the
  // calendar with it unchecked, so they depend on the range test below.
  if (Claves::CampeonatoEnCurso.Leer() == 0) return std::nullopt;
  std::optional<Campeonato> c = Campeonato::Cargar();
  if (!c || c->terminado != 0 || c->carrerasActuales < 0 ||
      c->carrerasActuales >= static_cast<int>(c->calendario.size()))
    return std::nullopt;
  return c;
}

}  // namespace

void MenuProvisional::Start() {
  // Back from a paused race, the menu runs at normal speed.
  Engine::Get().timeScale = 1.0f;
  // The category must be known before EleccionesGuardadas, whose car lookup filters by it through
  // AutosDelModo. The lists must be loaded before that too, because stored keys and ids are
  // matched against them. The closing Update sizes the canvas at once.
  std::optional<Campeonato> campeonato = CampeonatoEnCurso();
  categoriaCampeonato = campeonato ? campeonato->idCategoria : std::string();
  CargarListas();
  EleccionesGuardadas();
  VerificarNombre();
  Refrescar();
  Update();
}

void MenuProvisional::Update() {
  if (!lienzo) return;
  const Vector2 pantalla = UICanvas::screenSize();
  if (pantalla.x <= 0.0f || pantalla.y <= 0.0f) return;
  // A square screen gives 1720 and a 2:1 screen 860. The larger of this and kReferenceHeight wins,
  // so wide screens keep the normal scale. The size check above also keeps the division away from
  // zero.
  const float alto = kAnchoMinimo * pantalla.y / pantalla.x;  // reference height that makes the canvas kAnchoMinimo wide
  lienzo->referenceHeight = alto > UICanvas::kReferenceHeight ? alto : UICanvas::kReferenceHeight;
}

// Rebuilds both lists from scratch. Pointers returned earlier by AutosDelModo point into autos and
// do not survive this call.
void MenuProvisional::CargarListas() {
  pistas.clear();
  autos.clear();
  // Tracks: the economy's owned active tracks, when the catalogue has a race scene for them.
  if (economia && economia->circuitosComprados)
    for (const Circuito* c : *economia->circuitosComprados)
      if (SceneManager::Exists(c->key)) pistas.push_back({c->key, c->nombre});
  // Cars: the owned ones of every category.
  const std::string base = economia ? economia->autoBase : std::string();
  const std::string comprados = Claves::ComprasJugadorAutos.Leer(base);
  BDCategorias categorias;
  BDCategorias::Cargar(categorias);
  // cat.json both selects the car list to load and is kept as each car's category id, which
  // AutosDelModo compares later. A category whose list fails to load is skipped and the others are
  // still offered.
  for (const Categoria& cat : categorias.categorias) {
    BDAutos lista;
    if (!BDAutos::Cargar(cat.json, lista)) continue;
    for (const Auto& a : lista.autos)
      if (EleccionesMenu::EnLista(comprados, a.id))
        autos.push_back({a.id, cat.json, a.marca + " #" + a.numero + " · " + cat.categoria});
  }
}

// Turns the stored values back into row options. Every row starts at 0, so a stored track or car
// that is no longer offered falls back to the first one in its list.
void MenuProvisional::EleccionesGuardadas() {
  eleccion.fill(0);
  const int sesion = Claves::Sesion.Leer();
  const int leyendas = Claves::ModoLeyendas.Leer();
  // Practice and legends share session 0, so only there does the legends flag decide: session 0
  // with flag 1 selects index 3, while session 1 selects index 1 whatever the flag says.
  for (size_t i = 0; i < kModos.size(); ++i)
    if (kModos[i].sesion == sesion && (sesion != 0 || kModos[i].leyendas == (leyendas == 1 ? 1 : 0)))
      eleccion[kModo] = static_cast<int>(i);
  const std::string key = Claves::IDCircuitoKey.Leer();
  for (size_t i = 0; i < pistas.size(); ++i)
    if (pistas[i].key == key) eleccion[kCircuito] = static_cast<int>(i);
  // AutosDelModo reads eleccion[kModo], so the mode has to be restored first. The index found here
  // is a position in that filtered list, not in autos.
  const std::vector<const AutoOfrecido*> delModo = AutosDelModo();
  const std::string idAuto = Claves::IDAutoPlayer.Leer();
  for (size_t i = 0; i < delModo.size(); ++i)
    if (delModo[i]->id == idAuto) eleccion[kAuto] = static_cast<int>(i);
  const int vueltas = Claves::OpcionesVueltas.Leer();
  eleccion[kVueltas] = vueltas >= 1 && vueltas <= kMaxVueltas ? vueltas : Claves::OpcionesVueltas.defecto;
  // This is an index into the field-size table, not a number of cars, so 0 is valid. An index
  // outside the table is replaced by the key's default.
  const int rivales = Claves::OpcionesCantidadAutos.Leer();
  eleccion[kRivales] = rivales >= 0 && rivales < kOpcionesRivales ? rivales : Claves::OpcionesCantidadAutos.defecto;
  // The row order is the reverse of the stored value: stored 1 is option 0, the full weekend, and
  // anything else is option 1. BotonCorrer applies the opposite conversion.
  eleccion[kFormato] = Claves::OpcionesTipoCarrera.Leer() == 1 ? 0 : 1;
  eleccion[kClima] = Claves::OpcionesClima.Leer() == 0 ? 0 : 1;
}

// Keeps a car when its being a legends car agrees with the mode's flag. With no championship in
// progress categoriaCampeonato is empty, so championship mode then offers every category but
// legends. The pointers stay valid only while autos is unchanged.
std::vector<const MenuProvisional::AutoOfrecido*> MenuProvisional::AutosDelModo() const {
  std::vector<const AutoOfrecido*> lista;
  const bool leyendas = ModoElegido().leyendas == 1;
  const bool campeonato = ModoElegido().sesion == 3 && !categoriaCampeonato.empty();
  for (const AutoOfrecido& a : autos)
    if ((a.categoria == EleccionesMenu::kCategoriaLeyendas) == leyendas &&
        (!campeonato || a.categoria == categoriaCampeonato))
      lista.push_back(&a);
  return lista;
}

// How many options a row has; the laps row counts from 1.
int MenuProvisional::Opciones(int fila) const {
  switch (fila) {
    case kModo: return static_cast<int>(kModos.size());
    case kCircuito: return static_cast<int>(pistas.size());
    case kAuto: return static_cast<int>(AutosDelModo().size());
    case kVueltas: return kMaxVueltas;
    case kRivales: return kOpcionesRivales;
    case kFormato: return 2;
    case kClima: return 2;
    default: return 0;
  }
}

// A hidden row keeps its entry in eleccion, so the choice is back when the mode shows the row
// again. BotonCorrer also asks this method which entries to send.
bool MenuProvisional::Visible(int fila) const {
  const int sesion = ModoElegido().sesion;
  switch (fila) {
    case kVueltas:
    case kRivales: return sesion == 1 || sesion == 3;
    case kFormato: return sesion == 1;  // a championship race is always a full weekend
    default: return true;
  }
}

void MenuProvisional::Anterior(int fila) {
  if (fila < 0 || fila >= kFilas) return;
  const int n = Opciones(fila);
  // An empty list must stop here, since the modulo below would divide by zero. The track row is
  // locked in a championship because the calendar decides the track.
  if (n <= 0 || (fila == kCircuito && ModoElegido().sesion == 3)) return;
  if (fila == kVueltas)
    eleccion[kVueltas] = eleccion[kVueltas] <= 1 ? n : eleccion[kVueltas] - 1;
  else
    eleccion[fila] = (eleccion[fila] + n - 1) % n;
  if (fila == kModo) eleccion[kAuto] = 0;  // another mode may allow other cars
  Avisar("");
  Refrescar();
}

void MenuProvisional::Siguiente(int fila) {
  if (fila < 0 || fila >= kFilas) return;
  const int n = Opciones(fila);
  // Same guards as in Anterior. Laps wrap from 20 to 1 rather than to 0, which is why they do not
  // use the modulo.
  if (n <= 0 || (fila == kCircuito && ModoElegido().sesion == 3)) return;
  if (fila == kVueltas)
    eleccion[kVueltas] = eleccion[kVueltas] >= n ? 1 : eleccion[kVueltas] + 1;
  else
    eleccion[fila] = (eleccion[fila] + 1) % n;
  if (fila == kModo) eleccion[kAuto] = 0;
  Avisar("");
  Refrescar();
}

std::string MenuProvisional::TextoFila(int fila) const {
  switch (fila) {
    case kModo: return ModoElegido().texto;
    case kCircuito: {
      if (ModoElegido().sesion == 3) {
        // The championship is loaded again on each call, so the text follows the saved state. An
        // index of 2 in a calendar of 10 reads "carrera 3 de 10", and a track not found in the
        // catalogue is shown by its key.
        std::optional<Campeonato> c = CampeonatoEnCurso();
        if (!c) return "Campeonato nuevo";
        const std::string& key = c->calendario[static_cast<size_t>(c->carrerasActuales)].idCircuito;
        std::string nombre = key;
        if (circuitos)
          if (const Circuito* circ = circuitos->BuscarCircuitoPorID(key)) nombre = circ->nombre;
        return nombre + " (carrera " + std::to_string(c->carrerasActuales + 1) + " de " +
               std::to_string(c->calendario.size()) + ")";
      }
      if (pistas.empty()) return "Sin circuitos";
      return pistas[static_cast<size_t>(eleccion[kCircuito])].nombre;
    }
    case kAuto: {
      const std::vector<const AutoOfrecido*> lista = AutosDelModo();
      if (lista.empty()) return ModoElegido().leyendas == 1 ? "Sin autos de leyenda" : "Sin autos";
      return lista[static_cast<size_t>(eleccion[kAuto])]->texto;
    }
    case kVueltas: return std::to_string(eleccion[kVueltas]) + (eleccion[kVueltas] == 1 ? " vuelta" : " vueltas");
    case kRivales: {
      // The same option index goes through a different conversion in a championship, so the number
      // shown can depend on the mode.
      const int n = ModoElegido().sesion == 3 ? NuevoCampeonato::CantidadIA(eleccion[kRivales])
                                              : JXManagerPista::kCantidadesIA[eleccion[kRivales]];
      return std::to_string(n) + " autos";
    }
    case kFormato: return eleccion[kFormato] == 0 ? "Fin de semana completo" : "Solo la final";
    case kClima: return eleccion[kClima] == 0 ? "Soleado" : "Nublado";
    default: return "";
  }
}

// Redraws everything that depends on the choices or the tyre count. In practice mode laps, field
// size and format are hidden, so the weather row is the fourth visible one and sits at -370 - 112
// * 3 = -706.
void MenuProvisional::Refrescar() {
  int visibles = 0;
  for (int f = 0; f < kFilas; ++f) {
    const bool ver = Visible(f);
    if (filas[f]) {
      filas[f]->SetActive(ver);
      // Rows close up over the hidden ones.
      if (auto* rt = filas[f]->GetComponent<RectTransform>(); rt && ver)
        rt->anchoredPosition.y = kPrimeraFila - kPasoFila * static_cast<float>(visibles);
    }
    if (ver) ++visibles;
    if (txtFilas[f]) txtFilas[f]->SetPlainText(TextoFila(f));
  }
  const int gomas = Claves::Gomas.Leer();
  if (txtGomas) txtGomas->SetText("Gomas: " + std::to_string(gomas));
  if (btnGomas) btnGomas->SetActive(gomas <= 0);
}

void MenuProvisional::Avisar(const std::string& texto) {
  if (txtAviso) txtAviso->SetText(texto);
}

// The checks run from the cheapest to the championship set-up, and the tyre set is spent only
// after the last one that can refuse. Each refusal leaves its reason in txtAviso.
bool MenuProvisional::BotonCorrer() {
  const Modo& modo = ModoElegido();
  EleccionesMenu::Pedido pedido;
  pedido.sesion = modo.sesion;
  pedido.modoLeyendas = modo.leyendas;
  const std::vector<const AutoOfrecido*> delModo = AutosDelModo();
  if (delModo.empty()) {
    Avisar(modo.leyendas == 1 ? "No tenés ningún auto de leyenda" : "No tenés ningún auto para este modo");
    return false;
  }
  const AutoOfrecido& elegido = *delModo[static_cast<size_t>(eleccion[kAuto])];
  pedido.categoria = elegido.categoria;
  pedido.autoJugador = elegido.id;
  if (modo.sesion != 3) {
    if (pistas.empty()) {
      Avisar("No tenés ningún circuito habilitado");
      return false;
    }
    pedido.pista = pistas[static_cast<size_t>(eleccion[kCircuito])].key;
  }
  pedido.clima = eleccion[kClima];
  // Rows the mode hides are not copied, so those fields keep the values a new Pedido starts with.
  if (Visible(kVueltas)) pedido.vueltas = eleccion[kVueltas];
  if (Visible(kRivales)) pedido.cantidadAutos = eleccion[kRivales];
  if (Visible(kFormato)) pedido.tipoCarrera = eleccion[kFormato] == 0 ? 1 : 0;

  EleccionesMenu elecciones;
  std::string aviso;
  // ComprobarInicio runs only on choices that Resolver accepted, and whichever of the two refuses
  // supplies the text shown.
  if (!EleccionesMenu::Resolver(pedido, elecciones, aviso) || !elecciones.ComprobarInicio(aviso)) {
    Avisar(aviso);
    return false;
  }
  // Every race start needs a set of tyres.
  if (Claves::Gomas.Leer() <= 0) {
    Avisar("No te quedan gomas: conseguí gomas nuevas para correr");
    Refrescar();
    return false;
  }

  elecciones.Guardar();
  std::string key = pedido.pista;
  std::string nombre = pistas.empty() || modo.sesion == 3 ? "" : pistas[static_cast<size_t>(eleccion[kCircuito])].nombre;
  if (modo.sesion == 3) {
    // The next race of the championship in progress, or the first of a new one.
    std::optional<Campeonato> c = CampeonatoEnCurso();
    if (!c) {
      if (!NuevoCampeonato::Crear(aviso)) {
        Avisar(aviso);
        return false;
      }
      // Loading the new championship through the same function applies the same validity rules to
      // it, so the calendar index used below is in range.
      c = CampeonatoEnCurso();
    }
    if (!c) {
      Avisar("No se pudo armar el campeonato");
      return false;
    }
    key = c->calendario[static_cast<size_t>(c->carrerasActuales)].idCircuito;
    const Circuito* circ = circuitos ? circuitos->BuscarCircuitoPorID(key) : nullptr;
    if (!circ || !SceneManager::Exists(key)) {
      Avisar("El campeonato nombra un circuito desconocido: " + key);
      return false;
    }
    nombre = circ->nombre;
    Claves::IDCircuitoChamp.Guardar(key);
  }
  // Past this point nothing refuses the start. The track key and name must be handed over before
  // the loading scene is requested.
  Claves::Gomas.Guardar(Claves::Gomas.Leer() - 1);
  CargaNiveles::SetearEscena(key);
  CargaNiveles::SetearCircuito(nombre);
  SceneManager::LoadScene("CargandoEscenas");
  return true;
}

// A name equal to the key's default counts as not given yet, and that alone decides whether the
// entry panel is open.
void MenuProvisional::VerificarNombre() {
  const std::string nombre = Claves::NombreJugador.Leer();
  const bool sinNombre = nombre == Claves::NombreJugador.defecto;
  if (menuNombre) menuNombre->SetActive(sinNombre);
  if (avisoNombreMal) avisoNombreMal->SetActive(false);
  if (sinNombre) {
    if (campoNombre) campoNombre->ActivateInputField();
  } else if (txtNombre) {
    txtNombre->SetPlainText(nombre);
  }
}

void MenuProvisional::EntrarNombre() {
  const std::string texto = campoNombre ? campoNombre->text : std::string();
  if (texto.empty()) {
    if (avisoNombreMal) avisoNombreMal->SetActive(true);
    // The player types again without clicking the field first.
    if (campoNombre && !campoNombre->isFocused()) campoNombre->ActivateInputField();
    return;
  }
  // Saving comes first because VerificarNombre reads the stored name again to close the panel and
  // fill the label.
  Claves::NombreJugador.Guardar(texto);
  VerificarNombre();
  if (avisoNombreMal) avisoNombreMal->SetActive(false);
}

// Sets the count to kGomasRepuestas rather than adding to it. The redraw then hides the button,
// which shows only at zero or below.
void MenuProvisional::ConseguirGomas() {
  Claves::Gomas.Guardar(kGomasRepuestas);
  Avisar("");
  Refrescar();
}

void MenuProvisional::Salir() { Engine::Get().quitRequested = true; }
