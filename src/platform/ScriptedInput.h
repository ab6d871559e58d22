#pragma once

#include <vector>

#include "platform/Input.h"
#include "platform/InputBackend.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

// Input for tests and headless runs: actions queued now are reported at the
// next poll, actions scheduled for a frame are reported when that frame is
// read. Nothing is allocated while polling once the script is written.
class ScriptedInput : public InputBackend {
 public:
  // Installs a fresh scripted backend and returns it (owned by Input).
  static ScriptedInput& Install();

  void Press(KeyCode key) { Queue({Kind::Key, -1, static_cast<int>(key), true}); }
  void Release(KeyCode key) { Queue({Kind::Key, -1, static_cast<int>(key), false}); }
  // Down and up within one poll: a tap.
  void Tap(KeyCode key) {
    Press(key);
    Release(key);
  }
  void SetAcceleration(const Vector3& g) { Queue({Kind::Accel, -1, 0, false, {}, g}); }
  void MouseButton(int button, bool down) { Queue({Kind::Mouse, -1, button, down}); }
  void MoveMouse(const Vector2& pixels) { Queue({Kind::MousePos, -1, 0, false, pixels}); }
  void Touch(int finger, const Vector2& pixels, TouchPhase phase) {
    Queue({Kind::Touch, -1, finger, false, pixels, {}, phase});
  }

  // The same actions on a given frame (engine frame count).
  void PressAt(int frame, KeyCode key) { Queue({Kind::Key, frame, static_cast<int>(key), true}); }
  void ReleaseAt(int frame, KeyCode key) { Queue({Kind::Key, frame, static_cast<int>(key), false}); }
  void SetAccelerationAt(int frame, const Vector3& g) { Queue({Kind::Accel, frame, 0, false, {}, g}); }

  void Poll(int frame) override;

 private:
  enum class Kind { Key, Accel, Mouse, MousePos, Touch };
  struct Accion {
    Kind kind;
    int frame;  // -1: the next poll
    int code;   // key, button or finger
    bool down;
    Vector2 pos;
    Vector3 accel;
    TouchPhase phase;
    Accion(Kind k, int f, int c, bool d, Vector2 p = {}, Vector3 a = {}, TouchPhase ph = TouchPhase::Began)
        : kind(k), frame(f), code(c), down(d), pos(p), accel(a), phase(ph) {}
  };
  void Queue(const Accion& a) { acciones_.push_back(a); }
  std::vector<Accion> acciones_;
  std::vector<Accion> restantes_;
};
