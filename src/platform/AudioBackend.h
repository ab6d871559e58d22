#pragma once

#include <string_view>

#include "platform/Vector3.h"

class AudioBus;
class AudioEventInstance;

// What makes the sound: told of every change the game makes through Audio.
// Instances and buses also keep their own state, which a backend may read
// when it mixes. Every call comes from the game's main loop.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void InstanceCreated(const AudioEventInstance&) {}
  virtual void InstanceStarted(const AudioEventInstance&) {}
  virtual void InstanceStopped(const AudioEventInstance&, bool fade) { (void)fade; }
  virtual void InstancePaused(const AudioEventInstance&, bool paused) { (void)paused; }
  virtual void InstanceParameter(const AudioEventInstance&, int index, float value) {
    (void)index;
    (void)value;
  }
  virtual void InstanceMoved(const AudioEventInstance&) {}
  virtual void InstanceVolume(const AudioEventInstance&) {}
  virtual void InstanceReleased(const AudioEventInstance&) {}
  virtual void OneShot(std::string_view path, const Vector3& position) {
    (void)path;
    (void)position;
  }
  virtual void BusVolume(const AudioBus&) {}
  virtual void BusStopAll(const AudioBus&, bool fade) { (void)fade; }
  virtual void ListenerMoved(const Vector3& position, const Vector3& forward) {
    (void)position;
    (void)forward;
  }
};
