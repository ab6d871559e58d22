#pragma once

#include "platform/Component.h"

class JXCamaras;
class JXControlador;

// Turns the player's input into commands for the controller and the race
// cameras: on-screen buttons (whose press and release call the Touch and
// Untouch operations), tilt steering from the accelerometer, or the keyboard
// when Teclado is on. Steering is worked out every physics step.
class JXControles : public Component {
 public:
  static constexpr float kGananciaTilt = 1.5f;  // steering per g of sideways tilt at gain 1

  JXControlador* auto_ = nullptr;   // the car being driven
  JXCamaras* camaras = nullptr;     // the car's camera switcher
  bool Teclado = false;             // true: keyboard; false: touch and tilt
  float fuerzaDireccion = 0.05f;    // steering added per physics step while a steer input is held
  float fuerzaCentrado = 0.85f;     // steering factor per physics step with no steer input (0..1)
  bool Tilteando = false;           // tilt steering on
  bool izqTocado = false;           // steer-left button held
  bool derTocado = false;           // steer-right button held
  float sensibilidad = 1.0f;        // tilt gain factor (stored tenths ÷ 10)

  void TouchAcelerador();
  void UntouchAcelerador();
  void TouchFreno();
  void UntouchFreno();
  void TouchIzquierda() { izqTocado = true; }
  void UntouchIzquierda() { izqTocado = false; }
  void TouchDerecha() { derTocado = true; }
  void UntouchDerecha() { derTocado = false; }
  void TouchReversa();
  void TouchCamaras();
  void TouchEspejo();
  void UntouchEspejo();

  // Lets go of every held control: throttle, brake and steer buttons. Called
  // when a pointer is cancelled, and by the component itself when game time
  // stops (pause, pit menu).
  void SoltarTodo();

  // The steering a tilt reading gives: (ax, ay) longer than 1 is normalised
  // first; the result is clamped to -1..1.
  static float DireccionTilt(float ax, float ay, float sensibilidadX);

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void PasoTeclado();
  void PasoTactil();
  bool enPausa_ = false;  // game time was stopped at the last frame
};
