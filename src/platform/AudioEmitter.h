#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"

class AudioEventInstance;

// Plays one audio event at its object: the instance follows the object's
// world position every frame while it plays.
class AudioEmitter : public Component {
 public:
  std::string eventPath;  // "event:/..." played by Play
  bool playOnStart = false;  // start playing at the component's Start

  // Sets the event; a playing instance of another event is stopped.
  void SetEvent(std::string_view path);
  // Starts the event (a fresh instance if none or the event changed).
  void Play();
  void Stop(bool fade = true);
  bool IsPlaying() const;
  void SetPaused(bool paused);
  bool paused() const;
  // Parameters of the instance (see AudioEventInstance); -1 when not playing.
  int ParameterIndex(std::string_view name);
  void SetParameterByIndex(int index, float value);
  void SetParameter(std::string_view name, float value);
  float GetParameter(std::string_view name) const;
  AudioEventInstance* instance() const { return instance_.get(); }

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<AudioEventInstance> instance_;
};
