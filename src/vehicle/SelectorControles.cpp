/*
 * Sets or clears the controls' keyboard flag each frame, checking for a new press on the screen
 * before looking at the driving keys.
 */
#include "vehicle/SelectorControles.h"

#include "platform/Input.h"
#include "vehicle/JXControles.h"

namespace {
// The keys the keyboard mode drives with.
constexpr KeyCode kTeclasDeManejo[] = {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                                       KeyCode::A,       KeyCode::Z,         KeyCode::B,         KeyCode::C,
                                       KeyCode::R};
}  // namespace

void SelectorControles::Update() {
  if (!controles) return;
  bool toque = Input::GetMouseButtonDown(0);
  for (int i = 0; !toque && i < Input::touchCount(); ++i) toque = Input::GetTouch(i).phase == TouchPhase::Began;
  // A touch wins over a key in the same frame, but a driving key still held restores keyboard mode
  // on the next.
  if (toque) {
    controles->Teclado = false;
    return;
  }
  if (controles->Teclado) return;
  for (KeyCode k : kTeclasDeManejo) {
    if (Input::GetKey(k)) {
      controles->Teclado = true;
      return;
    }
  }
}
