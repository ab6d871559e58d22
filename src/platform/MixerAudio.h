#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/SoftwareMixer.h"
#include "platform/Vector3.h"

// The audible audio backend: turns the game's event instances, one-shots
// and buses into voices of a SoftwareMixer.
//  - "event:/autos/<shell>"         a looping engine synthesiser; its "RPM"
//                                    and "Acelerador" parameters drive it;
//  - "event:/autos/<sound>/cambio"  the gear-change cue of that engine sound;
//  - any other "event:/<path>"      the clip Resources "Sonidos/<path>.wav"
//                                    (the radio lines are "event:/spotter/...").
// Sounds at a position are attenuated with distance and panned from the
// listener (the active camera, or what Audio::SetListener last gave); the
// radio ("event:/spotter/") plays in the player's ears. Clips are decoded
// once, when the backend is made, so nothing is read from disk mid-race.
// The mixer itself renders on the audio device's thread (SdlAudioDevice) or
// offline, frame by frame, into a file.
class MixerAudio : public AudioBackend {
 public:
  explicit MixerAudio(int sampleRate = 48000);
  ~MixerAudio() override;

  SoftwareMixer& mixer() { return mixer_; }
  int clipsLoaded() const { return static_cast<int>(clips_.size()); }

  void InstanceStarted(const AudioEventInstance& i) override;
  void InstanceStopped(const AudioEventInstance& i, bool fade) override;
  void InstancePaused(const AudioEventInstance& i, bool paused) override;
  void InstanceParameter(const AudioEventInstance& i, int index, float value) override;
  void InstanceMoved(const AudioEventInstance& i) override;
  void InstanceVolume(const AudioEventInstance& i) override;
  void InstanceReleased(const AudioEventInstance& i) override;
  void OneShot(std::string_view path, const Vector3& position) override;
  void BusVolume(const AudioBus& b) override;
  void BusStopAll(const AudioBus& b, bool fade) override;
  void ListenerMoved(const Vector3& position, const Vector3& forward) override;

  // Level and pan of a sound at `position` heard from the listener.
  void Spatialise(const Vector3& position, float& gain, float& pan);

  static constexpr float kFadeSeconds = 0.6f;  // a stop "allowing fade-out"

 private:
  struct Playing {
    int instanceId = 0;  // the game's instance
    int voice = -1;      // the mixer's voice
    int rpmIndex = -1, throttleIndex = -1;  // the instance's parameter slots, once seen
    float rpm = 0, throttle = 0;
    bool radio = false;  // heard in the ears, not at a position
  };
  Playing* Find(int instanceId);
  void Forget(int instanceId);
  void Place(Playing& p, const AudioEventInstance& i);
  void RefreshListener();
  const SoundClip* Clip(std::string_view eventPath) const;
  static int BusFor(std::string_view path);

  SoftwareMixer mixer_;
  std::vector<Playing> playing_;                        // reserved for every voice
  std::map<std::string, std::unique_ptr<SoundClip>, std::less<>> clips_;  // by event path
  Vector3 listener_;                                    // world position
  Vector3 listenerRight_ = Vector3(1, 0, 0);            // world direction to the listener's right
  bool listenerSet_ = false;                            // Audio::SetListener called
  int listenerFrame_ = -1;                              // frame of the last camera read
  uint32_t seed_ = 1;                                   // per-voice variation
};
