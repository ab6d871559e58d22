#pragma once

#include <string>

#include "platform/Component.h"

class AudioEmitter;
class JXControlador;
class VORIAManager;

// A car's engine through the audio middleware: one looping engine event
// whose "RPM" and "Acelerador" parameters follow the car every frame, and a
// one-shot "event:/autos/" + sound name + "/cambio" on every gear change.
// The loop pauses while game time is stopped and resumes with it.
class JXSonido : public Component {
 public:
  static constexpr const char* kPrefijo = "event:/autos/";
  static constexpr const char* kSufijoCambio = "/cambio";

  JXControlador* controlador = nullptr;  // the player's controller (empty on AI cars)
  VORIAManager* controladorIA = nullptr; // an AI car's dynamics (empty on the player's car)
  std::string auto_;                     // the car's sound name
  float maxRPM = 0.0f;                   // ceiling of the "RPM" parameter
  AudioEmitter* emisorMotor = nullptr;   // emitter of the engine loop, on the car

  void SetearDatos(const std::string& autoX, int maxRPMX);
  // Sets the engine event and starts it.
  void SetearRuta(const std::string& referenciaX);
  // The gear-change one-shot at the car's position.
  void Cambio();
  const std::string& rutaCambio() const { return rutaCambio_; }

  void Update() override;

 private:
  void TomarParametros();
  std::string rutaCambio_;  // "event:/autos/" + auto_ + "/cambio", built once
  int paramRPM_ = -1;       // parameter indices of the playing instance
  int paramAcelerador_ = -1;
  const void* instancia_ = nullptr;  // instance the indices belong to
};
