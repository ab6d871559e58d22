#pragma once

#include <memory>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

class InputBackend;

// Keys the game reads. Letters and digits are in order so a backend can map ranges.
enum class KeyCode : int {
  None = 0,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// Phase of a touch point (a mouse button held counts as touch 0 where a backend says so).
enum class TouchPhase : int { Began, Moved, Stationary, Ended, Canceled };

// One finger (or pointer) on the screen.
struct Touch {
  int fingerId = 0;                       // stable while the finger stays down
  Vector2 position;                       // pixels, origin bottom left
  TouchPhase phase = TouchPhase::Began;   // what happened to it this frame
};

// The player's devices as game code reads them. Held state is the latest the
// backend reported. A press (a key going down) is latched until the next
// physics step, which sees it as pressed; no later step does. Read from a
// frame's Update, GetKeyDown answers for the presses that arrived for that
// frame instead. So a frame that runs two steps reports a press once, and a
// frame that runs none keeps the press for the next frame's first step.
// Backends report through the Report* calls; the backend is polled once per
// frame, on the first read of the frame.
class Input {
 public:
  static constexpr int kMaxTouches = 10;   // touch points kept at once
  static constexpr int kMouseButtons = 3;  // left, right, middle

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);  // released in this step (or frame), like GetKeyDown
  static bool anyKey();

  // Accelerometer, in units of gravity (x right, y up the screen, z out of it).
  static Vector3 acceleration();

  // Mouse: position in pixels (origin bottom left), buttons 0..2, motion and wheel since the last frame.
  static Vector2 mousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseDelta();
  static Vector2 mouseScrollDelta();

  // Touch points down this frame (including those that ended or were cancelled this frame).
  static int touchCount();
  static Touch GetTouch(int index);

  // The backend that feeds the state; null for none (everything released).
  // The input state is reset when the backend changes.
  static void SetBackend(std::unique_ptr<InputBackend> backend);
  static InputBackend* backend();
  // Drops every held key, press and touch (engine reset, focus lost).
  static void Reset();

  // Backend side: report what the devices did since the last poll.
  static void ReportKey(KeyCode key, bool down);
  static void ReportMouseButton(int button, bool down);
  static void ReportMousePosition(const Vector2& pixels);
  static void ReportMouseMotion(const Vector2& delta, const Vector2& scroll);
  static void ReportAcceleration(const Vector3& g);
  // A finger going down, moving, or lifting (ended) or lost (cancelled).
  static void ReportTouch(int fingerId, const Vector2& pixels, TouchPhase phase);
};
