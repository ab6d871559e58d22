/*
 * Times a car's laps from the trigger volumes it touches. Update runs the lap clock, and each
 * trigger entry goes through Cruzar, which tells the line, sectors, pit lane, off-track areas and
 * delta markers apart by object name or tag. Sector and pit or off-track flags build up during a
 * lap; Linea judges them, clears them and reports the result to the identity. A valid lap that
 * beats the session's best goes on to the track's record file, but only in one game mode.
 */
#include "race/JXTiempos.h"

#include <cctype>
#include <cmath>

#include "ai/IAIdentidad.h"
#include "data/Claves.h"
#include "data/MejorTiempo.h"
#include "hud/JXHUD.h"
#include "hud/JXSpotter.h"
#include "platform/Collider.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/JsonMapper.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "race/JXDelta.h"
#include "race/JXMarcaDelta.h"
#include "race/JXPosicion.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXParadas.h"

namespace {
// Goes through unsigned char because std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII letters.
char Minuscula(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Whether the name, lower-cased, begins with the lower-case prefix; compared
// in place, so no text is built per trigger event.
bool EmpiezaCon(std::string_view nombre, std::string_view prefijo) {
  if (nombre.size() < prefijo.size()) return false;
  for (size_t i = 0; i < prefijo.size(); ++i)
    if (Minuscula(nombre[i]) != prefijo[i]) return false;
  return true;
}

bool Es(std::string_view nombre, std::string_view minusculas) {
  return nombre.size() == minusculas.size() && EmpiezaCon(nombre, minusculas);
}

// These names must stay in lower case: only the scene object's name is lower-cased before
// comparing, so a capital here would never match.
constexpr std::string_view kLinea = "vor_start";
constexpr std::string_view kSector1 = "vor_sec1";
constexpr std::string_view kSector2 = "vor_sec2";
constexpr std::string_view kSalidaBoxes = "vor_pitexit";
constexpr std::string_view kEntradaBoxes = "vor_pitentry";
constexpr std::string_view kFueraDePista = "vor_offtrack";
constexpr const char* kTagParada = "ParadaBox";
constexpr const char* kTagMarca = "VORDelta";
constexpr int kModoContrarreloj = 2;

// Rejects NaN, infinities, zero and negative times read from a file; a stored 0 would otherwise be
// a record no lap could beat.
bool RecordValido(const MejorTiempo& r) { return std::isfinite(r.mejorTiempo) && r.mejorTiempo > 0.0f; }
}  // namespace

void JXTiempos::Start() {
  if (auto_) {
    delta = auto_->GetComponent<JXDelta>();
    posiciones = auto_->GetComponent<JXPosicion>();
    controlador = auto_->GetComponent<JXControlador>();
    hud = auto_->GetComponent<JXHUD>();
    paradas = auto_->GetComponent<JXParadas>();
    if (!spotter) spotter = auto_->GetComponent<JXSpotter>();
  }
  RutinaStart();
}

void JXTiempos::Update() {
  // Scaled time: a pause or the pit menu (time scale 0) adds nothing to the lap.
  tiempoVuelta_ += static_cast<double>(Time::deltaTime());
  // The sum is kept in double so that many small frame steps don't pile up rounding error; the
  // float is refreshed from it.
  tiempo = static_cast<float>(tiempoVuelta_);
}

void JXTiempos::OnTriggerEnter(Collider& otro) { Cruzar(*otro.gameObject); }

void JXTiempos::OnTriggerStay(Collider& otro) {
  if (otro.gameObject->CompareTag(kTagParada)) {
    if (paradas) paradas->PosicionCorrecta();
  }
}

void JXTiempos::OnTriggerExit(Collider& otro) {
  if (otro.gameObject->CompareTag(kTagParada)) {
    if (paradas) paradas->PosicionIncorrecta();
  }
}

void JXTiempos::Cruzar(const GameObject& otro) {
  const std::string_view nombre = otro.name;
  if (Es(nombre, kLinea)) Linea();
  // Sectors count only in order. Touching sector 2 and then sector 1 leaves sectores at 1, so the
  // next line crossing adds no lap.
  if (Es(nombre, kSector1) && sectores == 0) sectores = 1;
  if (Es(nombre, kSector2) && sectores == 1) sectores = 2;
  if (Es(nombre, kSalidaBoxes)) EntrarOSalirDeBoxes(false);
  if (Es(nombre, kEntradaBoxes)) EntrarOSalirDeBoxes(true);
  // Matched by prefix, so numbered or suffixed copies of the off-track object count too.
  if (EmpiezaCon(nombre, kFueraDePista)) VueltaInvalida();
  // Tested apart from the names: if the line object also carries this tag, Linea has already
  // zeroed the clock and the marker gets time 0 of the new lap.
  if (otro.CompareTag(kTagMarca)) {
    int k = 0, n = 0;
    if (JXMarcaDelta::Leer(otro, k, n)) {
      if (delta) delta->TocoPunto(k, tiempo);
      if (posiciones) posiciones->TocoPunto(k, n);
    }
  }
}

void JXTiempos::Linea() {
  if (sectores == 2) {
    ++vueltas;
    if (hud) hud->VueltaDada();
  }
  // Counting and timing differ: a lap with both sectors but an off-track raises vueltas, yet its
  // time is kSinTiempo.
  if (offTracks || sectores != 2 || saleDeBoxes) {
    ultimaVuelta = kSinTiempo;
  } else {
    ultimaVuelta = tiempo;
    CompararMejorVuelta(ultimaVuelta);
  }
  saleDeBoxes = false;
  offTracks = false;
  sectores = 0;
  tiempoVuelta_ = 0.0;
  tiempo = 0.0f;
  if (delta) delta->Vuelta();
  if (identidad) identidad->InfoVuelta(vueltas, ultimaVuelta, mejorVuelta, 0);
}

// The flag lasts until the next line crossing, so if the line lies between pit entry and exit,
// both laps go untimed.
void JXTiempos::EntrarOSalirDeBoxes(bool entrada) {
  // A lap that touches the pit lane is an in- or out-lap: never valid.
  saleDeBoxes = true;
  if (entrada) {
    if (paradas) paradas->EntroABoxes();
    if (controlador) controlador->PonerLimitador(kLimitadorBoxes);
  } else {
    if (paradas) paradas->SalioDeBoxes();
    if (controlador) controlador->SacarLimitador();
  }
}

void JXTiempos::VueltaInvalida() {
  offTracks = true;
  if (hud) hud->OfftracksReset();
}

void JXTiempos::RutinaStart() {
  vueltas = 0;
  sectores = 0;
  mejorVuelta = ultimaVuelta = kSinTiempo;
  saleDeBoxes = true;
  offTracks = false;
}

// Unlike RutinaStart, keeps the best and last lap times. With the pit flag set and no sectors, the
// next line crossing neither counts nor times a lap.
void JXTiempos::SaliendoDeBoxes() {
  vueltas = 0;
  sectores = 0;
  saleDeBoxes = true;
  offTracks = false;
}

void JXTiempos::CompararMejorVuelta(float t) {
  if (!(t < mejorVuelta)) return;  // ties keep the earlier best
  // Must be set before GuardarMejorTiempo, which reads the member.
  mejorVuelta = t;
  if (hud) hud->NuevaMejor();
  GuardarMejorTiempo();
  if (delta) delta->MejorVuelta();
}

std::string JXTiempos::RutaMejorTiempo(std::string_view circuitoKey) {
  return Files::persistentDataPath() + "/Tiempos" + std::string(circuitoKey) + ".txt";
}

bool JXTiempos::LeerMejorTiempo(std::string_view circuitoKey, MejorTiempo& record) {
  record = MejorTiempo{};
  std::optional<std::string> texto = Files::ReadAll(RutaMejorTiempo(circuitoKey));
  if (!texto) return false;
  // A damaged or implausible file is treated like a missing one, and the record is reset so no
  // half-read values reach the caller.
  if (!Json::FromText(*texto, record) || !RecordValido(record)) {
    record = MejorTiempo{};
    return false;
  }
  return true;
}

void JXTiempos::GuardarMejorTiempo() {
  if (Claves::Sesion.Leer() != kModoContrarreloj) return;
  const std::string& key = SceneManager::GetActiveSceneName();
  const MejorTiempo nuevo(mejorVuelta, key);
  MejorTiempo guardado;
  const bool hayRecord = LeerMejorTiempo(key, guardado);
  if (!hayRecord) Log::Info("No hay tiempos registrados en este circuito");
  // The session's best may still be slower than the stored one: 63.0 against 62.4 leaves the file
  // alone.
  if (hayRecord && !(nuevo.mejorTiempo < guardado.mejorTiempo)) return;
  const std::string ruta = RutaMejorTiempo(key);
  if (!Files::WriteAll(ruta, Json::ToText(nuevo))) {
    Log::Error("No se pudo guardar el mejor tiempo: " + ruta);
    return;
  }
  // The first record on a track is saved without an announcement, since nothing was beaten.
  if (hayRecord && spotter) spotter->AvisoRecord();
}
