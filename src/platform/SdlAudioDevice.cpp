/*
 * Opens a stereo float output through SDL and lets its callback pull sound from a SoftwareMixer.
 * Open tries the usual driver, then the dummy one, and records what it acquired so that Close
 * releases just that. Close may be called repeatedly; Open and the destructor both go through it.
 */
#include "platform/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/Log.h"
#include "platform/SoftwareMixer.h"

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Callback(void* user, unsigned char* stream, int bytes) {
  auto* mixer = static_cast<SoftwareMixer*>(user);
  // A stereo float frame takes 8 bytes, so a request for 4096 bytes renders 512 frames.
  mixer->Render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

bool SdlAudioDevice::Open(SoftwareMixer& mixer) {
  Close();
  SDL_AudioSpec want{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // ~11 ms at 48 kHz
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = &mixer;
  SDL_AudioSpec have{};
  auto abrir = [&]() -> unsigned {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    // Set before the device is opened, so the subsystem is released even if that step fails.
    ownsSubsystem_ = true;
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  };
  device_ = abrir();
  if (device_ == 0) {
    // No sound card: start again on the dummy driver.
    Log::Info(std::string("Sin dispositivo de audio (") + SDL_GetError() + "); se usa el controlador mudo");
    // SDL picks its driver when the audio subsystem starts, so this reference goes before the hint
    // and the second attempt.
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    device_ = abrir();
  }
  if (device_ == 0) {
    Log::Warning(std::string("No se pudo abrir el audio: ") + SDL_GetError());
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  // SDL opens devices paused; the callback starts running from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
}
