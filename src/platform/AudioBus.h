#pragma once

#include <string>

#include "platform/AudioEventInstance.h"

// A mixing bus by path. "bus:/" (any case, also "bus:/Master") is the master
// bus that every event goes through; "bus:/X" holds the events under
// "event:/X/". Volume multiplies everything on the bus.
class AudioBus {
 public:
  explicit AudioBus(std::string path);

  const std::string& path() const { return path_; }
  bool isMaster() const { return master_; }
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Stops every playing instance on the bus.
  void StopAllEvents(AudioStopMode mode);
  // Whether an event path plays through this bus.
  bool Contains(std::string_view eventPath) const;

 private:
  std::string path_;
  std::string prefix_;  // "event:/X/" in lower case; empty for the master bus
  bool master_ = false;
  float volume_ = 1.0f;
};
