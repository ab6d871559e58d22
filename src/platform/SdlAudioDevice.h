#pragma once

#include <string>

class SoftwareMixer;

// The sound card: an SDL audio device whose callback renders a mixer.
// Where no sound card exists (CI, a server) it falls back to SDL's dummy
// driver, so the game runs the same with or without one.
class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the default output at the mixer's rate and starts it; false when
  // even the dummy driver cannot be opened. The mixer must outlive the device.
  bool Open(SoftwareMixer& mixer);
  void Close();
  bool open() const { return device_ != 0; }
  const std::string& driver() const { return driver_; }

 private:
  static void Callback(void* user, unsigned char* stream, int bytes);
  unsigned device_ = 0;      // SDL_AudioDeviceID
  bool ownsSubsystem_ = false;
  std::string driver_;       // the SDL audio driver in use
};
