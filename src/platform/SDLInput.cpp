/*
 * Turns SDL events and device state into reports to Input. OnEvent converts each event as it
 * arrives and queues keys, mouse and touches, while mouse motion and wheel amounts add up on the
 * side; Poll then replays the queue, reports the sums, and reads the gamepad and accelerometer as
 * they stand. Keyboard and gamepad share key codes, so a key counts as held while either holds it,
 * and reported_ remembers what Input was last told. Typed text and the pause flag skip the queue
 * and take effect at once.
 */
#include "platform/SDLInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/UICanvas.h"

namespace {
constexpr float kTrigger = 0.3f;     // trigger travel that counts as pressed
constexpr float kStick = 0.35f;      // stick travel that counts as a steer key
constexpr float kDeadZone = 0.08f;   // stick travel ignored for the tilt
constexpr float kGravity = 9.80665f;
constexpr float kFullTilt = 0.67f;   // sideways g of full lock at the default tilt gain
size_t Idx(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

KeyCode SDLInput::Map(int32_t k) {
  // Letters, digits and function keys are mapped by offset, so KeyCode must keep each of these
  // runs consecutive and in SDL's order: SDLK_c lies 2 past SDLK_a and becomes KeyCode::A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return KeyCode::None;
  }
}

SDLInput::SDLInput(int width, int height) : width_(width), height_(height) { queue_.reserve(512); }

SDLInput::SDLInput(const Window& window) : window_(&window) {
  queue_.reserve(512);
  // The result is remembered so that the destructor quits these subsystems only if they were
  // started here.
  devices_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) == 0;
  // Both searches stop at the first device that opens; one that fails to open leaves the pointer
  // null and the loop goes on.
  for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
    if (SDL_IsGameController(i)) OpenPad(i);
  for (int i = 0; i < SDL_NumSensors() && !sensor_; ++i)
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(i);
  SDL_StartTextInput();
}

SDLInput::~SDLInput() {
  // Devices are closed before their subsystems quit, since the handles belong to those subsystems.
  ClosePad();
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
  if (devices_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Takes a device index, which can shift as devices come and go. The instance id stored here stays
// with the pad, and later events are matched against it. While one pad is open, others are
// ignored.
void SDLInput::OpenPad(int index) {
  if (pad_) return;
  SDL_GameController* c = SDL_GameControllerOpen(index);
  if (!c) return;
  pad_ = c;
  padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
}

void SDLInput::ClosePad() {
  if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
  pad_ = nullptr;
  padId_ = -1;
  // reported_ is left alone on purpose: the next Poll sees the difference and reports the release
  // of keys the pad was holding.
  pad_keys_.fill(false);
  stickX_ = 0.0f;
}

bool SDLInput::TakePause() {
  const bool p = pause_;
  pause_ = false;
  return p;
}

void SDLInput::InjectKey(KeyCode k, bool down) {
  // Codes index the key arrays directly, so None and anything from Count up are turned away first.
  if (k <= KeyCode::None || k >= KeyCode::Count) return;
  if (down && k == KeyCode::Escape) pause_ = true;
  keyboard_[Idx(k)] = down;
  Queue({Kind::Key, static_cast<int>(k), down, 0, 0, TouchPhase::Began});
}

void SDLInput::InjectClick(float x, float y, bool down) {
  const float h = static_cast<float>(Height());
  // The move goes in before the button so that Input knows the position when the click arrives.
  // The y is flipped to a bottom-left origin: 10 in a 720-pixel height becomes 710.
  Queue({Kind::MouseMove, 0, false, x, h - y, TouchPhase::Began});
  Queue({Kind::MouseButton, 0, down, x, h - y, TouchPhase::Began});
}

void SDLInput::Queue(const Event& e) {
  // Pushing only below capacity means the vector never reallocates while events come in.
  if (queue_.size() < queue_.capacity()) queue_.push_back(e);
}

void SDLInput::OnEvent(const void* raw) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  // Window coordinates to drawable pixels, origin at the bottom left.
  int ww = Width(), wh = Height();
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(w, &ww, &wh);
  // On a high-density screen the two sizes differ: an 800-wide window with 1600 drawable pixels
  // gives sx = 2, so a mouse x of 100 becomes 200. With no current window the scale is 1, and the
  // max guards against dividing by zero.
  const float sx = static_cast<float>(Width()) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(Height()) / static_cast<float>(std::max(wh, 1));
  const float h = static_cast<float>(Height());
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // Handled before the repeat check below, so holding Backspace keeps erasing, while the
      // game's keys see just the first press.
      if (down && e.key.keysym.sym == SDLK_BACKSPACE) UICanvas::EraseBack();
      if (down && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)) UICanvas::SubmitText();
      if (e.key.repeat) break;
      const KeyCode k = Map(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      if (down && k == KeyCode::Escape) pause_ = true;
      Queue({Kind::Key, static_cast<int>(k), down, 0, 0, TouchPhase::Began});
      break;
    }
    case SDL_TEXTINPUT:
      UICanvas::TypeText(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger is reported as a touch
      const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) break;
      const float x = e.button.x * sx, y = h - e.button.y * sy;
      Queue({Kind::MouseMove, 0, false, x, y, TouchPhase::Began});
      Queue({Kind::MouseButton, b, e.type == SDL_MOUSEBUTTONDOWN, x, y, TouchPhase::Began});
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      motion_.x += e.motion.xrel * sx;
      // SDL's y grows downwards, hence the subtraction: an upward move has a negative yrel and
      // adds to motion_.y.
      motion_.y -= e.motion.yrel * sy;
      Queue({Kind::MouseMove, 0, false, e.motion.x * sx, h - e.motion.y * sy, TouchPhase::Moved});
      break;
    case SDL_MOUSEWHEEL:
      scroll_.x += static_cast<float>(e.wheel.x);
      scroll_.y += static_cast<float>(e.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      // Finger ids are 64-bit and may be large: keep them small and non-negative.
      const int id = static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) & 0x3FFFFFFF);
      // SDL gives finger positions as fractions of the window, so they are scaled by the drawable
      // size and not by sx and sy: y = 0.25 in a height of 720 gives 540.
      Queue({Kind::Touch, id, false, e.tfinger.x * static_cast<float>(Width()), h * (1.0f - e.tfinger.y), phase});
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index; for the removal and button events it is an
      // instance id, compared with padId_.
      OpenPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (e.cdevice.which == padId_) {
        ClosePad();
        // With the pad gone, another one still connected takes over.
        for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
          if (SDL_IsGameController(i)) OpenPad(i);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (e.cbutton.which == padId_ && e.cbutton.button == SDL_CONTROLLER_BUTTON_START) pause_ = true;
      break;
    default:
      break;
  }
  // Updates the held state at once, ahead of the queued report; Poll reads it after the replay for
  // the shared keys and the tilt.
  if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
    const KeyCode k = Map(e.key.keysym.sym);
    if (k != KeyCode::None && !e.key.repeat) keyboard_[Idx(k)] = e.type == SDL_KEYDOWN;
  }
}

void SDLInput::ReportKeyState(KeyCode k) {
  const bool held = keyboard_[Idx(k)] || pad_keys_[Idx(k)];
  if (held != reported_[Idx(k)]) {
    Input::ReportKey(k, held);
    reported_[Idx(k)] = held;
  }
}

void SDLInput::Poll(int) {
  // Keyboard and mouse events in the order they came.
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Kind::Key: {
        const auto k = static_cast<KeyCode>(e.code);
        // pad_keys_ still holds the previous poll's state here. Releasing the up arrow while the
        // trigger is pressed therefore keeps the key held and reports nothing.
        const bool held = e.down || pad_keys_[Idx(k)];
        // A tap that goes down and up between two polls is still a press.
        if (held != reported_[Idx(k)] || e.down) Input::ReportKey(k, held);
        reported_[Idx(k)] = held;
        break;
      }
      case Kind::MouseButton:
        Input::ReportMouseButton(e.code, e.down);
        break;
      case Kind::MouseMove:
        Input::ReportMousePosition({e.x, e.y});
        break;
      case Kind::Wheel:
        break;
      case Kind::Touch:
        Input::ReportTouch(e.code, {e.x, e.y}, e.phase);
        break;
    }
  }
  queue_.clear();
  Input::ReportMouseMotion(motion_, scroll_);
  motion_ = scroll_ = Vector2::zero();

  // The gamepad, read as it stands now.
  pad_keys_.fill(false);
  if (auto* c = static_cast<SDL_GameController*>(pad_)) {
    // Axes run from -32768 to 32767, so full left comes out slightly below -1; that is why the
    // stick is clamped.
    auto axis = [c](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a) / 32767.0f; };
    auto button = [c](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(c, b) != 0; };
    stickX_ = std::clamp(axis(SDL_CONTROLLER_AXIS_LEFTX), -1.0f, 1.0f);
    pad_keys_[Idx(KeyCode::UpArrow)] = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTrigger || button(SDL_CONTROLLER_BUTTON_A);
    pad_keys_[Idx(KeyCode::DownArrow)] = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTrigger || button(SDL_CONTROLLER_BUTTON_X);
    // A stick at 0.2 tilts but presses no arrow: it is past kDeadZone and short of kStick.
    pad_keys_[Idx(KeyCode::LeftArrow)] = stickX_ < -kStick || button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pad_keys_[Idx(KeyCode::RightArrow)] = stickX_ > kStick || button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad_keys_[Idx(KeyCode::C)] = button(SDL_CONTROLLER_BUTTON_Y);
    pad_keys_[Idx(KeyCode::B)] = button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) || button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    pad_keys_[Idx(KeyCode::R)] = button(SDL_CONTROLLER_BUTTON_BACK);
  }
  // Must list every key the gamepad block sets, or that key's presses on the pad would never reach
  // Input.
  for (KeyCode k : {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::C,
                    KeyCode::B, KeyCode::R})
    ReportKeyState(k);

  // The accelerometer: the sensor, or a tilt made up from the stick or the arrows.
  if (auto* s = static_cast<SDL_Sensor*>(sensor_)) {
    float v[3] = {0, 0, 0};
    // The sensor reads in m/s², while Input is given units of gravity. A failed read reports
    // nothing in this poll.
    if (SDL_SensorGetData(s, v, 3) == 0) Input::ReportAcceleration({v[0] / kGravity, v[1] / kGravity, v[2] / kGravity});
  } else {
    float target = 0.0f;
    if (pad_) {
      const float a = std::abs(stickX_) < kDeadZone ? 0.0f : stickX_;
      target = a * kFullTilt;
    } else {
      // Both arrows together cancel out to no tilt.
      target = (keyboard_[Idx(KeyCode::RightArrow)] ? kFullTilt : 0.0f) - (keyboard_[Idx(KeyCode::LeftArrow)] ? kFullTilt : 0.0f);
      // Keys tilt the way a hand would: a quick lean (full tilt in about 0.15 s), not a jump.
      const float reach = 4.8f * std::min(Engine::Get().unscaledDeltaTime, 0.1f);
      // At 60 frames a second reach is 0.08, so going from 0 to 0.67 takes 9 polls. The 0.1 s cap
      // limits a long frame to a step of 0.48.
      target = tiltX_ + std::clamp(target - tiltX_, -reach, reach);
    }
    // Kept for the next poll, where the key easing starts from it. At 0.67 the z below is about
    // -0.74, which keeps the vector's length at 1.
    tiltX_ = target;
    // Held in landscape, tilted sideways: x to the right, the rest of gravity through the screen.
    Input::ReportAcceleration({tiltX_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - tiltX_ * tiltX_))});
  }
}
