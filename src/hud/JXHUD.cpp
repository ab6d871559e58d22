#include "hud/JXHUD.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/Claves.h"
#include "platform/Audio.h"
#include "platform/AudioBus.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "race/JXDelta.h"
#include "race/JXManagerPista.h"
#include "race/JXResultados.h"
#include "race/JXSemaforo.h"
#include "race/JXTiempos.h"
#include "race/ManagerSesionORLU.h"
#include "vehicle/JXControlador.h"

namespace {

void Mostrar(GameObject* obj, bool visible) {
  if (obj) obj->SetActive(visible);
}

void MostrarTodos(const std::vector<GameObject*>& lista, bool visible) {
  for (GameObject* obj : lista) Mostrar(obj, visible);
}

// Only the layout on screen is written.
bool Activo(const Component* c) { return c && c->gameObject && c->gameObject->activeInHierarchy(); }


bool EsCarrera(const ManagerSesionORLU* s) {
  return s && EnGrilla(s->sesionActual);
}

void AgregarEntero(std::string& out, long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// The text child `i` of a results row, or null.
UIText* Texto(const Transform* fila, int i) {
  const Transform* t = fila->GetChild(i);
  return t ? t->gameObject->GetComponent<UIText>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- text forms

long JXHUD::RedondeoPar(double x) {
  if (!std::isfinite(x)) return 0;
  x = std::clamp(x, -1e15, 1e15);  // far beyond any read-out, and inside a long
  const double piso = std::floor(x);
  const double resto = x - piso;
  long n = static_cast<long>(piso);
  if (resto > 0.5 || (resto == 0.5 && (n % 2 != 0))) ++n;
  return n;
}

std::string& JXHUD::PasarATiempo(float t, std::string& out) {
  out.clear();
  // Only the no-time marks (far above any lap) read as missing: a slow
  // category's long lap of several minutes is a real time.
  if (!(t < 600.0f)) {
    out.append("--:--.---");
    return out;
  }
  long ms = std::lround(static_cast<double>(t) * 1000.0);  // halves away from zero
  if (ms < 0) ms = 0;
  const long minutos = ms / 60000;
  const long segundos = (ms / 1000) % 60;
  const long milesimas = ms % 1000;
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%ld:%02ld.%03ld", minutos, segundos, milesimas);
  out.append(buf, static_cast<std::size_t>(n));
  return out;
}

std::string JXHUD::PasarATiempo(float t) {
  std::string s;
  PasarATiempo(t, s);
  return s;
}

std::string& JXHUD::TiempoDeVuelta(float t, std::string& out) {
  if (t > 600.0f) {
    out.assign("-:--.---");
    return out;
  }
  return PasarATiempo(t, out);
}

long JXHUD::DeltaMilesimas(float tiempoDelta) {
  return RedondeoPar(tiempoDelta * 1000.0f);
}

std::string& JXHUD::TextoDelta(long milesimas, std::string& out) {
  out.clear();
  if (milesimas > 0) out.push_back('+');
  if (milesimas < 0) out.push_back('-');  // a delta that rounds to zero never reads "-0.000"
  const long a = milesimas < 0 ? -milesimas : milesimas;
  char buf[32];
  const int n = std::snprintf(buf, sizeof buf, "%ld.%03ld", a / 1000, a % 1000);
  out.append(buf, static_cast<std::size_t>(n));
  return out;
}

// ---------------------------------------------------------------- lifecycle

void JXHUD::Start() {
  buffer_.reserve(64);
  anuncios = GameObject::FindWithTag("Anuncios");
  if (GameObject* manager = GameObject::FindWithTag("ManagerPista")) {
    resultados = manager->GetComponent<JXResultados>();
    managerPista = manager->GetComponent<JXManagerPista>();
    managerSesion = manager->GetComponent<ManagerSesionORLU>();
  }
  delta = GetComponent<JXDelta>();
  if (!auto_) auto_ = GetComponent<JXControlador>();  // the template may add the controller after the overlay
  SetearSesion();
  SetearEsquema();
  pausaAbierta = true;  // closed by TouchReanudar below
  TouchReanudar();
  timerOfftracks = kOfftracksSegundos;
  CheckearEsquemaControl();
}

void JXHUD::Update() { DatosAHUD(); }

void JXHUD::FixedUpdate() {
  DeltaAHUD();
  OfftracksAHUD();
}

// ---------------------------------------------------------------- layout

void JXHUD::SetearSesion() {
  const bool carrera = EsCarrera(managerSesion);
  if (carrera) {
    MostrarTodos(HUDCarrera, true);
    MostrarTodos(HUDPractica, false);
  } else {
    MostrarTodos(HUDCarrera, false);
    MostrarTodos(HUDPractica, true);
  }
  if (GameObject* manager = GameObject::FindWithTag("ManagerPista")) semaforo = manager->GetComponent<JXSemaforo>();
}

void JXHUD::SetearEsquema() {
  const int k = Claves::OpcionesControlesEsquema.Leer();
  for (std::size_t i = 0; i < Esquemas.size(); ++i) Mostrar(Esquemas[i], static_cast<int>(i) == k);
}

void JXHUD::CheckearEsquemaControl() {
  if (Claves::OpcionesControlesDireccion.Leer() != 0)
    TouchTilteando();
  else
    TouchConBoton();
}

// ---------------------------------------------------------------- every frame

void JXHUD::DatosAHUD() {
  if (auto_) {
    const JXControlador& a = *auto_;
    for (UIText* t : txtVelocidad) {
      if (!Activo(t)) continue;
      buffer_.clear();
      AgregarEntero(buffer_, RedondeoPar(a.Velocidad));
      buffer_.append(" km/h");
      t->SetText(buffer_);
    }
    for (UIText* t : txtCambio) {
      if (!Activo(t)) continue;
      buffer_.clear();
      if (a.Reversa)
        buffer_.push_back('R');
      else
        AgregarEntero(buffer_, a.CambioActual);
      t->SetText(buffer_);
    }
    // 0.1 at idle to 0.65 at the cut; a definition without its revolutions gives an empty bar.
    const float rango = static_cast<float>(a.CorteRPM - a.MinimasRPM);
    const float tacometro =
        rango > 0.0f ? static_cast<float>(a.RPM - a.MinimasRPM) / rango * 0.55f + 0.1f : 0.0f;
    for (UIImage* img : imgTacometro)
      if (Activo(img)) img->SetFillAmount(tacometro);
    const float aguja = agujaRotCero + (agujaRotMax - agujaRotCero) *
                                           std::clamp(static_cast<float>(a.RPM) / 10000.0f, 0.0f, 1.0f);
    for (UIImage* img : imgAguja)
      if (Activo(img)) img->gameObject->transform->localRotation = Quaternion::Euler(0.0f, 0.0f, aguja);
    for (UIText* t : txtReversa)
      if (Activo(t)) t->SetText(a.Reversa ? "D" : "R");  // the button leads back to drive
    const float nafta = a.NaftaMaxima > 0.0f ? a.Nafta / a.NaftaMaxima : 0.0f;
    for (UIImage* img : imgNafta)
      if (Activo(img)) img->SetFillAmount(nafta);
  }

  if (tiempos) {
    if (txtMejorVuelta) txtMejorVuelta->SetText(TiempoDeVuelta(tiempos->mejorVuelta, buffer_));
    if (txtUltimaVuelta) txtUltimaVuelta->SetText(TiempoDeVuelta(tiempos->ultimaVuelta, buffer_));
    if (txtVueltas) {
      buffer_.clear();
      AgregarEntero(buffer_, tiempos->vueltas);
      buffer_.append(" vueltas");
      txtVueltas->SetText(buffer_);
    }
    if (txtVueltasRace && managerSesion) {
      // The lap after the finish is not run: the counter stops at the target.
      const int objetivo = managerSesion->vueltasObjetivo;
      buffer_.clear();
      AgregarEntero(buffer_, std::min(tiempos->vueltas, objetivo));
      buffer_.push_back('/');
      AgregarEntero(buffer_, objetivo);
      buffer_.append(" vueltas");
      txtVueltasRace->SetText(buffer_);
    }
  }

  if (txtPosicionRace && resultados) {
    buffer_.assign("Posición: ");
    AgregarEntero(buffer_, resultados->getPosicion());
    buffer_.push_back('/');
    AgregarEntero(buffer_, resultados->getCantAutos());
    txtPosicionRace->SetText(buffer_);
  }

  if (semaforoObj) {
    if (!EsCarrera(managerSesion)) {
      semaforoObj->SetActive(false);
    } else if (semaforo) {
      const int e = semaforo->estadoSemaforo;
      if (e >= 0 && e <= 5) {
        semaforoObj->SetActive(e != 5);
        Mostrar(semaf1, e == 1);
        Mostrar(semaf2, e == 2);
        Mostrar(semaf3, e == 3);
        Mostrar(semaf4, e == 4);
      }
    }
  }
}

// ---------------------------------------------------------------- every physics step

void JXHUD::DeltaAHUD() {
  // Before the first best lap there is no delta: an empty panel would only cover the view.
  if (panelDelta) panelDelta->SetActive(delta && delta->activada);
  if (!txtDifDelta || !imgPosDelta || !imgNegDelta || !delta || !delta->activada) return;
  const long d = DeltaMilesimas(delta->tiempoDelta);
  const float barra = std::min(static_cast<float>(d < 0 ? -d : d) / 1000.0f, 1.0f);
  txtDifDelta->SetText(TextoDelta(d, buffer_));
  if (d > 0) {  // behind the best lap
    imgNegDelta->SetFillAmount(barra);
    imgPosDelta->SetFillAmount(0.0f);
  } else {
    imgNegDelta->SetFillAmount(0.0f);
    imgPosDelta->SetFillAmount(barra);
  }
}

void JXHUD::OfftracksAHUD() {
  if (!txtOfftracks || !tiempos) return;
  if (tiempos->offTracks) {
    // The step's own length: the warning lasts 5 s whatever the physics rate.
    if (timerOfftracks >= 0.0f) timerOfftracks -= Time::deltaTime();
    txtOfftracks->SetActive(timerOfftracks > 0.0f && timerOfftracks < kOfftracksSegundos);
  } else {
    timerOfftracks = kOfftracksSegundos;
    txtOfftracks->SetActive(false);
  }
}

void JXHUD::OfftracksReset() { timerOfftracks = kOfftracksSegundos; }

// ---------------------------------------------------------------- menus

void JXHUD::ActualizarEscalaDeTiempo() {
  // Time runs only while neither menu is open: resuming from the pause menu
  // while the pit menu is up keeps the game stopped until that menu closes.
  Time::SetTimeScale(pausaAbierta || boxesAbierto ? 0.0f : 1.0f);
}

void JXHUD::TouchBoxes() {
  if (canvas) canvas->ReleaseAll();  // the pedals let go under the menu
  Mostrar(menuBoxes, true);
  boxesAbierto = true;
  ActualizarEscalaDeTiempo();
}

void JXHUD::TouchPausa() {
  if (canvas) canvas->ReleaseAll();
  Mostrar(menuPausa, true);
  pausaAbierta = true;
  ActualizarEscalaDeTiempo();
}

void JXHUD::TouchReanudar() {
  pausaAbierta = false;
  ActualizarEscalaDeTiempo();
  Mostrar(menuPausa, false);
}

void JXHUD::TouchBoxesVolver() {
  boxesAbierto = false;
  ActualizarEscalaDeTiempo();
  Mostrar(menuBoxes, false);
}

void JXHUD::TouchSalir() {
  pausaAbierta = false;
  boxesAbierto = false;
  Time::SetTimeScale(1.0f);
  if (resultados) resultados->AbandonoSesion();
  Audio::GetBus("Bus:/")->StopAllEvents(AudioStopMode::AllowFadeout);
  SceneManager::LoadScene("Menu");
}

void JXHUD::TouchConBoton() {
  Claves::OpcionesControlesDireccion.Guardar(0);
  MostrarTodos(flechas, true);
  MostrarTodos(tilteando, false);
}

void JXHUD::TouchTilteando() {
  Claves::OpcionesControlesDireccion.Guardar(1);
  MostrarTodos(flechas, false);
  MostrarTodos(tilteando, true);
}

void JXHUD::CambioDeGomas() {
  // TODO(hud): CambiarGomas of the tyre offer on `anuncios`, once the advert placements exist.
}

void JXHUD::CambioDeNafta() {
  // TODO(hud): LlenarTanque of the fuel offer on `anuncios`, once the advert placements exist.
}

// ---------------------------------------------------------------- results screens

void JXHUD::ResultadosClasificacion(const std::vector<AutoResultado>& lista) {
  MostrarResultados(hudQualyTerminada, hudQualyTerminadaPosiciones, lista, false);
}

void JXHUD::ResultadosSerie(const std::vector<AutoResultado>& lista) {
  MostrarResultados(hudSerieTerminada, hudSerieTerminadaPosiciones, lista, true);
}

void JXHUD::ResultadosFinal(const std::vector<AutoResultado>& lista) {
  MostrarResultados(hudFinalTerminada, hudFinalTerminadaPosiciones, lista, true);
}

void JXHUD::MostrarResultados(GameObject* pantalla, GameObject* filas, const std::vector<AutoResultado>& lista,
                              bool conVueltas) {
  Mostrar(pantalla, true);
  int jugador = -1;  // index of the player's row
  for (std::size_t i = 0; i < lista.size(); ++i)
    if (lista[i].id == "Jugador") {
      jugador = static_cast<int>(i);
      break;
    }
  if (filas) {
    const int n = std::min(kFilasResultados, filas->transform->childCount());
    for (int i = 0; i < n; ++i) {
      Transform* fila = filas->transform->GetChild(i);
      if (i >= static_cast<int>(lista.size())) {
        fila->gameObject->SetActive(false);
        continue;
      }
      fila->gameObject->SetActive(true);
      const AutoResultado& r = lista[static_cast<std::size_t>(i)];
      if (UIText* pos = Texto(fila, 0)) {
        buffer_.clear();
        AgregarEntero(buffer_, i + 1);
        pos->SetText(buffer_);
      }
      if (UIText* nombre = Texto(fila, 1)) nombre->SetPlainText(r.nombre);
      if (UIText* tercero = Texto(fila, 2)) {
        if (conVueltas) {
          // Cars behind the player are still on their last lap: they are shown
          // at the distance they are finishing. Without a player row every car
          // shows its own count.
          const int vueltas = (jugador >= 0 && i > jugador) ? r.vueltas + 1 : r.vueltas;
          buffer_.clear();
          AgregarEntero(buffer_, vueltas);
          buffer_.append(" vueltas");
        } else {
          PasarATiempo(r.mejorTiempo, buffer_);
        }
        tercero->SetText(buffer_);
      }
    }
  }
  if (managerPista) managerPista->SetResultadosProvi(lista);
  if (pantalla) {
    if (const Transform* t = pantalla->transform->GetChild(4))
      if (UIText* puesto = t->gameObject->GetComponent<UIText>()) {
        buffer_.clear();
        AgregarEntero(buffer_, jugador + 1);
        buffer_.append("° Puesto");
        puesto->SetText(buffer_);
      }
  }
}

void JXHUD::SiguienteSesionQualy() {
  if (managerPista && resultados) managerPista->NuevaSesion(resultados->AutosClasificacion);
  Mostrar(hudQualyTerminada, false);
}

void JXHUD::SiguienteSesionSerie() {
  if (managerPista) managerPista->NuevaSesion(nullptr);
  Mostrar(hudSerieTerminada, false);
}
