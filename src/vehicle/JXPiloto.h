#pragma once

#include "platform/Component.h"

class Animator;
class JXControlador;

// Poses the driver figure's arms from the steering: the clip "Take 001"
// holds right-hand steering from its start (centre) to 30/70 (full right)
// and left-hand steering from 40/70 (centre) to its end (full left).
class JXPiloto : public Component {
 public:
  static constexpr const char* kClip = "Take 001";

  Animator* piloto = nullptr;      // the driver figure's animation player
  JXControlador* auto_ = nullptr;  // the car
  float direccion = 0.0f;          // last steering read, -1..1

  // Normalised clip time for a steering value.
  static float Tiempo(float d);

  void Start() override;
  void Update() override;

 private:
  int estado_ = -1;  // the clip's index in the player, looked up once
};
