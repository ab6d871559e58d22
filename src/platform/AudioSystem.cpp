/*
 * Installs one mixer as the audio backend and connects it to a sound device, a capture, or both.
 * The objects live in a single static state that Shutdown empties, after which a new start
 * installs a fresh mixer.
 */
#include "platform/AudioSystem.h"

#include <memory>

#include "platform/Audio.h"
#include "platform/AudioCapture.h"
#include "platform/MixerAudio.h"
#include "platform/SdlAudioDevice.h"

namespace {
struct Estado {
  MixerAudio* mixer = nullptr;  // owned by Audio as its backend
  std::unique_ptr<SdlAudioDevice> device;
  std::unique_ptr<AudioCapture> capture;
};
Estado& E() {
  static Estado e;
  return e;
}

MixerAudio& Instalar() {
  Estado& e = E();
  // A second Start call finds the mixer already there, so device and capture share it.
  if (!e.mixer) {
    auto backend = std::make_unique<MixerAudio>(48000);
    e.mixer = backend.get();
    Audio::SetBackend(std::move(backend));
  }
  return *e.mixer;
}
}  // namespace

bool AudioSystem::StartDevice() {
  MixerAudio& m = Instalar();
  E().device = std::make_unique<SdlAudioDevice>();
  return E().device->Open(m.mixer());
}

void AudioSystem::StartCapture(float maxSeconds) {
  MixerAudio& m = Instalar();
  E().capture = std::make_unique<AudioCapture>(m.mixer(), maxSeconds);
}

void AudioSystem::AdvanceCapture(float seconds) {
  if (E().capture) E().capture->Advance(seconds);
}

bool AudioSystem::capturing() { return E().capture != nullptr; }

bool AudioSystem::WriteCapture(const std::string& path) {
  return E().capture && E().capture->Write(path);
}

void AudioSystem::Shutdown() {
  Estado& e = E();
  // The device's thread stops before the mixer it reads goes away.
  e.device.reset();
  // The capture holds a reference to the mixer, so it goes first too.
  e.capture.reset();
  if (e.mixer) {
    // Runs while the backend is still installed, so the mixer can be told of the stops.
    Audio::Reset();
    Audio::SetBackend(nullptr);
    e.mixer = nullptr;
  }
}
