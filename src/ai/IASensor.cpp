#include "ai/IASensor.h"

#include "ai/IAIdentidad.h"
#include "ai/IAPasarID.h"
#include "ai/VORIAManager.h"
#include "ai/VORIAv2.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "race/JXPosicion.h"

void IASensor::Awake() {
  posiciones = Auto ? Auto->GetComponent<JXPosicion>() : nullptr;
  vueltas = 0;
  mejorTiempo = ultimoTiempo = kSinTiempo;
}

void IASensor::Update() { time += Time::deltaTime(); }

void IASensor::OnTriggerEnter(Collider& otro) { Cruzar(*otro.gameObject); }

void IASensor::RutinaStart() {
  vueltas = 0;
  sectorDesdeLinea = false;
  mejorTiempo = ultimoTiempo = kSinTiempo;
}

void IASensor::Cruzar(GameObject& marcador) {
  const std::string& tag = marcador.tag;
  const int indice = marcador.transform->GetSiblingIndex();
  const auto id = [&](int& valor) {
    const IAPasarID* p = marcador.GetComponent<IAPasarID>();
    if (p) valor = p->ID;
    return p != nullptr;  // a line or pit marker without its id is ignored
  };
  VORIAv2* f = Auto;
  int valor = 0;
  if (tag == "VORWPFastline") {
    if (f) f->PasarDeCheck(indice, true);
  } else if (tag == "VORWPPitlane") {
    if (f) f->PasarDeCheck(indice, false);
  } else if (tag == "VORWPPitlaneLimitadorON") {
    if (f) {
      f->PasarDeCheck(indice, false);
      f->PonerLimitador();
    }
  } else if (tag == "VORWPPitlaneLimitadorOFF") {
    if (f) {
      f->PasarDeCheck(indice, false);
      f->SacarLimitador();
    }
  } else if (tag == "VORWPEntradaBox") {
    if (f && id(valor)) f->EntroABoxes(valor, indice);
  } else if (tag == "VORWPSalidaBox") {
    if (f && id(valor)) f->SalioDeBoxes(valor);
  } else if (tag == "VORWPLinea") {
    if (f && id(valor)) f->TocoLinea(valor);
  } else if (tag == "VORWPGuardarAuto") {
    if (f) f->GuardarAuto();
  } else if (tag == "VORDelta") {
    if (posiciones) posiciones->TocoMarcador(marcador);
  } else if (marcador.name == "VOR_Start") {
    VueltaTiempo();
  } else if (marcador.name == "VOR_Sec1") {
    VueltaSec(1);
  } else if (marcador.name == "VOR_Sec2") {
    VueltaSec(2);
  }
}

void IASensor::VueltaTiempo() {
  // Once a lap has been counted, the line counts again only after a sector
  // line: a car that backs over the line and drives over it again gains
  // nothing, as the player's timing does. The first crossing from the grid,
  // the pit exit or the box always counts.
  if (vueltas > 0 && !sectorDesdeLinea) return;
  sectorDesdeLinea = false;
  if (vueltas > 0) {
    ultimoTiempo = time;
    if (time < mejorTiempo) mejorTiempo = time;
  }
  time = 0.0f;
  ++vueltas;
  if (Identidad) Identidad->InfoVuelta(vueltas, ultimoTiempo, mejorTiempo, 0);
}

void IASensor::VueltaSec(int sector) {
  sectorDesdeLinea = true;
  if (Identidad) Identidad->InfoVuelta(vueltas, ultimoTiempo, mejorTiempo, sector);
}
