/*
 * Passes touch, tilt or keyboard input on to the controller and the cameras. Pedal, reverse and
 * camera buttons act at once, while the steer buttons only set flags that PasoTactil turns into
 * steering at each physics step. FixedUpdate chooses the source by Teclado, and Update releases
 * held controls when time stops.
 */
#include "vehicle/JXControles.h"

#include <algorithm>
#include <cmath>

#include "data/Claves.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "vehicle/JXCamaras.h"
#include "vehicle/JXControlador.h"

float JXControles::DireccionTilt(float ax, float ay, float sensibilidadX) {
  const float largo2 = ax * ax + ay * ay;
  // A reading of (1.2, 1.6) has length 2, so ax becomes 0.6 and the steering 0.9 at gain 1.
  // Shorter readings are used as they are.
  if (largo2 > 1.0f) {
    const float largo = std::sqrt(largo2);
    ax = largo > 0.00001f ? ax / largo : 0.0f;
  }
  return std::clamp(ax * sensibilidadX * kGananciaTilt, -1.0f, 1.0f);
}

void JXControles::Start() {
  if (!auto_) auto_ = GetComponent<JXControlador>();
  if (!camaras) camaras = GetComponent<JXCamaras>();
  // Stored in tenths: the default 10 is a gain of 1.
  sensibilidad = static_cast<float>(Claves::OpcionesControlesSensibilidad.Leer()) / 10.0f;
}

void JXControles::TouchAcelerador() {
  if (auto_) auto_->ApretarAcelerador(1.0f);
}
void JXControles::UntouchAcelerador() {
  if (auto_) auto_->SoltarAcelerador();
}
void JXControles::TouchFreno() {
  if (auto_) auto_->ApretarFreno(1.0f);
}
void JXControles::UntouchFreno() {
  if (auto_) auto_->SoltarFreno();
}

void JXControles::TouchReversa() {
  if (!auto_ || auto_->getVelocidad() >= JXControlador::kVelocidadReversa) return;
  if (auto_->getReversa())
    auto_->SacarReversa();
  else
    auto_->PonerReversa();
}

void JXControles::TouchCamaras() {
  if (camaras) camaras->CambiarCamara();
}
void JXControles::TouchEspejo() {
  if (camaras) camaras->CamReversa();
}
void JXControles::UntouchEspejo() {
  if (camaras) camaras->NoCamReversa();
}

void JXControles::SoltarTodo() {
  // The flags are cleared before the null check, so the steer buttons are released even without a
  // car.
  izqTocado = false;
  derTocado = false;
  if (!auto_) return;
  auto_->SoltarAcelerador();
  auto_->SoltarFreno();
}

void JXControles::FixedUpdate() {
  if (!auto_) return;
  if (Teclado)
    PasoTeclado();
  else
    PasoTactil();
  // Read after the step, so a changed option takes effect from the next physics step.
  Tilteando = Claves::OpcionesControlesDireccion.Leer() != 0;
}

void JXControles::PasoTactil() {
  // Tilt takes precedence over the buttons, and left over right when both are held.
  if (Tilteando) {
    const Vector3 a = Input::acceleration();
    auto_->ApretarDireccion(DireccionTilt(a.x, a.y, sensibilidad));
  } else if (izqTocado) {
    auto_->ApretarDireccionIzquierda(fuerzaDireccion);
  } else if (derTocado) {
    auto_->ApretarDireccionDerecha(fuerzaDireccion);
  } else {
    auto_->SoltarDireccion(fuerzaCentrado);
  }
}

void JXControles::PasoTeclado() {
  if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::A))
    auto_->ApretarAcelerador(1.0f);
  else
    auto_->SoltarAcelerador();
  if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::Z))
    auto_->ApretarFreno(1.0f);
  else
    auto_->SoltarFreno();
  if (Input::GetKey(KeyCode::LeftArrow))
    auto_->ApretarDireccionIzquierda(fuerzaDireccion);
  else if (Input::GetKey(KeyCode::RightArrow))
    auto_->ApretarDireccionDerecha(fuerzaDireccion);
  else
    auto_->SoltarDireccion(fuerzaCentrado);
  // Presses count in exactly one physics step.
  if (Input::GetKeyDown(KeyCode::C)) TouchCamaras();
  // Calling one of the two at every step is fine, because the camera methods switch only objects
  // whose state differs.
  if (Input::GetKey(KeyCode::B))
    TouchEspejo();
  else
    UntouchEspejo();
  if (Input::GetKeyDown(KeyCode::R)) TouchReversa();
}

void JXControles::Update() {
  // Stopped time (pause, pit menu) lets go of every held control, so nothing
  // stays pressed when the game resumes.
  const bool pausa = Time::timeScale() == 0.0f;
  // Only the first stopped frame releases; enPausa_ stops it from repeating until time has run
  // again.
  if (pausa && !enPausa_) SoltarTodo();
  enPausa_ = pausa;
}
