/*
 * Feeds engine revolutions and throttle to a looping sound event and plays the gear-change sound.
 * SetearRuta starts the loop and TomarParametros records the instance with its parameter indices;
 * Update takes them again whenever the emitter's instance has changed.
 */
#include "vehicle/JXSonido.h"

#include <algorithm>

#include "ai/VORIAManager.h"
#include "platform/Audio.h"
#include "platform/AudioEmitter.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "vehicle/JXControlador.h"

void JXSonido::SetearDatos(const std::string& autoX, int maxRPMX) {
  auto_ = autoX;
  maxRPM = static_cast<float>(maxRPMX);
  rutaCambio_ = std::string(kPrefijo) + auto_ + kSufijoCambio;
}

void JXSonido::SetearRuta(const std::string& referenciaX) {
  if (!emisorMotor) return;
  emisorMotor->SetEvent(referenciaX);
  emisorMotor->Play();
  TomarParametros();
}

void JXSonido::TomarParametros() {
  instancia_ = emisorMotor ? emisorMotor->instance() : nullptr;
  paramRPM_ = emisorMotor ? emisorMotor->ParameterIndex("RPM") : -1;
  paramAcelerador_ = emisorMotor ? emisorMotor->ParameterIndex("Acelerador") : -1;
}

void JXSonido::Cambio() {
  // Covers a gear change played before SetearDatos has built the path.
  if (rutaCambio_.empty()) rutaCambio_ = std::string(kPrefijo) + auto_ + kSufijoCambio;
  Audio::PlayOneShot(rutaCambio_, transform()->position());
}

void JXSonido::Update() {
  if (!emisorMotor) return;
  // The loop stops with game time (pause, pit menu) and resumes with it.
  const bool detenido = Time::timeScale() == 0.0f;
  // Done before the source is chosen, so the loop pauses even with no controller set.
  if (emisorMotor->paused() != detenido) emisorMotor->SetPaused(detenido);

  float revoluciones = 0.0f;
  float acelerador = 0.0f;
  if (controlador) {
    revoluciones = static_cast<float>(controlador->RPM);
    acelerador = controlador->Acelerador;
  } else if (controladorIA) {
    revoluciones = static_cast<float>(controladorIA->getRPM());
    acelerador = controladorIA->getAcelerador();
  } else {
    return;
  }
  if (emisorMotor->instance() != instancia_) TomarParametros();
  // std::clamp needs an upper bound that is not below the lower one, so a negative maxRPM becomes
  // 0. With maxRPM 8000, 9200 is sent as 8000.
  emisorMotor->SetParameterByIndex(paramRPM_, std::clamp(revoluciones, 0.0f, std::max(0.0f, maxRPM)));
  emisorMotor->SetParameterByIndex(paramAcelerador_, std::clamp(acelerador, 0.0f, 1.0f));
}
