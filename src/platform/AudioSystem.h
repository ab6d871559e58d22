#pragma once

#include <string>

// Sets up where the game's sound goes, once per run:
//  - StartDevice: the audible mixer on the sound card (windowed play);
//  - StartCapture: the same mixer rendered in step with game time and kept,
//    so a headless run can write what the player would have heard;
//  - neither: whatever backend is installed (tests install a recorder).
class AudioSystem {
 public:
  // False when no device (not even SDL's dummy one) could be opened; the
  // game then runs silent.
  static bool StartDevice();
  // Keeps up to `maxSeconds` of sound.
  static void StartCapture(float maxSeconds);
  // Renders `seconds` of sound into the capture (call once per frame).
  static void AdvanceCapture(float seconds);
  static bool capturing();
  // Writes the capture as a WAV file; false (logged) on failure.
  static bool WriteCapture(const std::string& path);
  // Closes the device and removes the backend.
  static void Shutdown();
};
