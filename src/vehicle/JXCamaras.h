#pragma once

#include <array>

#include "platform/Component.h"

class GameObject;
class JXControlador;

// The race cameras of the player's car: cycles through the children of
// `camaras`, shows the rear view while asked, and sways the first child with
// the car's average yaw rate over the last 20 physics steps. The first child
// is a pivot at the car's origin holding the chase camera, so the sway turns
// the camera about the car without undoing the pose the rig gave it.
class JXCamaras : public Component {
 public:
  static constexpr int kMuestras = 20;  // yaw-rate samples averaged for the sway

  GameObject* camaras = nullptr;        // group whose children are the race cameras, cycling order
  GameObject* camaraReversa = nullptr;  // the rear-view camera
  float fuerzaLateral = 2.0f;           // yaw sway, degrees per rad/s of average yaw rate
  float fuerzaTilteo = 1.0f;            // roll sway, degrees per rad/s of average yaw rate
  JXControlador* auto_ = nullptr;       // the car on the same object
  std::array<float, kMuestras> inercias{};  // last yaw rates (rad/s, world y), oldest first
  int camara = 0;                       // index of the current race camera
  int cantCamaras = 0;                  // number of children of camaras

  void CambiarCamara();
  void CamReversa();
  void NoCamReversa();
  // Shows child n of camaras and hides the others.
  void MostrarCamara(int n);

  void Start() override;
  void FixedUpdate() override;
};
