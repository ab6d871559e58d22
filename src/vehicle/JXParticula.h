#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

class ParticleSystem;
class Rigidbody;

// A car's dirt emitter: per physics step its particles' speed and rate follow
// the car's speed (nothing below 40 km/h, 10 a second at 200 km/h).
class JXParticula : public Component {
 public:
  ParticleSystem* particulas = nullptr;  // the emitter on the same object
  Rigidbody* autoRB = nullptr;           // the car's rigid body
  float velocidad = 0.0f;                // true km/h ÷ 8

  void DarlePlay();   // emission on, if off
  void Pausarla();    // emission off, if on
  Color obtenerColor() const;
  void PonerColor(const Color& color);  // start colour, alpha forced to 0.1

  void Start() override;
  void FixedUpdate() override;
};
