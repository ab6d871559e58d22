#pragma once

// A source of input: a window's event queue, a gamepad, a test script.
// Input polls it once per frame; it answers through Input::Report*.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Reports everything that happened since the last poll. frame is the
  // engine's frame count of the frame being read.
  virtual void Poll(int frame) = 0;
};
