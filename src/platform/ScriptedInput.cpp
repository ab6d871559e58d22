/*
 * Replays queued input actions into Input at each poll, in the order they were queued, and holds
 * back those meant for a later frame.
 */
#include "platform/ScriptedInput.h"

#include <memory>

ScriptedInput& ScriptedInput::Install() {
  auto owned = std::make_unique<ScriptedInput>();
  ScriptedInput& ref = *owned;
  ref.acciones_.reserve(64);
  ref.restantes_.reserve(64);
  Input::SetBackend(std::move(owned));
  return ref;
}

void ScriptedInput::Poll(int frame) {
  restantes_.clear();
  for (const Accion& a : acciones_) {
    // An action for frame 10 waits at poll 9 and is reported at poll 10 or the first one after it.
    if (a.frame >= 0 && a.frame > frame) {
      restantes_.push_back(a);
      continue;
    }
    switch (a.kind) {
      case Kind::Key:
        Input::ReportKey(static_cast<KeyCode>(a.code), a.down);
        break;
      case Kind::Accel:
        Input::ReportAcceleration(a.accel);
        break;
      case Kind::Mouse:
        Input::ReportMouseButton(a.code, a.down);
        break;
      case Kind::MousePos:
        Input::ReportMousePosition(a.pos);
        break;
      case Kind::Touch:
        Input::ReportTouch(a.code, a.pos, a.phase);
        break;
    }
  }
  // Swapping keeps both buffers' capacity for the next poll.
  acciones_.swap(restantes_);
}
