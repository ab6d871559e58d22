#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Input.h"
#include "platform/InputBackend.h"
#include "platform/Window.h"

// The real devices of the windowed game, read from SDL: the keyboard, the
// mouse (its left button also presses on-screen buttons through the canvas),
// touch screens (every finger a pointer of its own), gamepads and the
// accelerometer. Events arrive from the window's queue and are reported to
// Input at the next poll, in the order they happened.
//
// A gamepad drives through the keys the keyboard mode reads: the right
// trigger (or A) is the throttle (up arrow), the left trigger (or X) the
// brake (down arrow), the left stick steers (left and right arrows), Y
// changes the camera (C), either shoulder button holds the rear view (B),
// Back toggles reverse (R) and Start pauses (Escape). The accelerometer is the
// device's own sensor when SDL reports one; otherwise the tilt is made up
// from the gamepad's left stick (full stick is the full lock of the default
// tilt gain), or from the steering arrows when there is no gamepad.
class SDLInput : public InputBackend, public WindowEventSink {
 public:
  explicit SDLInput(const Window& window);
  // Without a window or devices: a fixed drawable size, events given by hand (tests).
  SDLInput(int width, int height);
  ~SDLInput() override;

  void OnEvent(const void* sdlEvent) override;
  void Poll(int frame) override;

  // A key going down or up as if typed now (scripted captures); reported at the next poll.
  void InjectKey(KeyCode key, bool down);
  // The mouse's left button going down or up at a window pixel (origin top left), as if clicked now.
  void InjectClick(float x, float y, bool down);
  // True once after Escape (or the gamepad's Start) went down: the game's pause key.
  bool TakePause();
  bool hasSensor() const { return sensor_ != nullptr; }
  bool hasGamepad() const { return pad_ != nullptr; }

  // The key the game reads for an SDL keycode; None for the others.
  static KeyCode Map(int32_t sdlKeycode);

 private:
  enum class Kind : uint8_t { Key, MouseButton, MouseMove, Wheel, Touch };
  struct Event {
    Kind kind;
    int code;        // key, button or finger id
    bool down;
    float x, y;      // pixels (origin bottom left) or wheel amounts
    TouchPhase phase;
  };
  void Queue(const Event& e);
  void OpenPad(int index);
  void ClosePad();
  void ReportKeyState(KeyCode key);

  int Width() const { return window_ ? window_->width() : width_; }
  int Height() const { return window_ ? window_->height() : height_; }

  const Window* window_ = nullptr;
  int width_ = 0;   // drawable size without a window, pixels
  int height_ = 0;
  bool devices_ = false;  // the gamepad and sensor subsystems are ours to close
  std::vector<Event> queue_;                     // reserved once; events beyond it are dropped
  std::array<bool, static_cast<size_t>(KeyCode::Count)> keyboard_{};  // held on the keyboard
  std::array<bool, static_cast<size_t>(KeyCode::Count)> pad_keys_{};  // held on the gamepad
  std::array<bool, static_cast<size_t>(KeyCode::Count)> reported_{};  // last state told to Input
  Vector2 motion_;      // mouse motion since the last poll, pixels
  Vector2 scroll_;      // wheel since the last poll
  void* pad_ = nullptr;     // SDL_GameController
  int padId_ = -1;          // its joystick instance id
  void* sensor_ = nullptr;  // SDL_Sensor (accelerometer)
  float stickX_ = 0.0f;     // left stick, -1..1
  float tiltX_ = 0.0f;      // emulated tilt, units of gravity
  bool pause_ = false;
};
