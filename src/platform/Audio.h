#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/Vector3.h"

class AudioBackend;
class AudioBus;
class AudioEventInstance;

// The audio middleware as game code sees it: events by path
// ("event:/autos/..."), instances of them with named parameters, one-shots
// at a position, and buses by path with a volume and stop-all. Without a
// backend everything keeps its state and nothing is heard.
class Audio {
 public:
  // A new instance of the event, stopped. Kept alive by the caller.
  static std::shared_ptr<AudioEventInstance> CreateInstance(std::string_view eventPath);
  // Plays the event once at a world position and forgets it.
  static void PlayOneShot(std::string_view eventPath, const Vector3& position);
  // The bus at the path, made on first ask; never null.
  static AudioBus* GetBus(std::string_view busPath);
  // Where the player hears from (the active camera).
  static void SetListener(const Vector3& position, const Vector3& forward);

  // Instances alive now, in creation order (for backends and tests).
  static const std::vector<AudioEventInstance*>& instances();

  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend* backend();
  // Stops and forgets every bus; instances still held by callers stay valid.
  static void Reset();

 private:
  friend class AudioEventInstance;
  friend class AudioBus;
  static void Register(AudioEventInstance* i);
  static void Unregister(AudioEventInstance* i);
};
