/*
 * Ties one event instance to a component's life. Play creates the instance on demand, LateUpdate
 * moves it while it plays, and OnDestroy stops and drops it; until the first Play, the other calls
 * do nothing or return defaults.
 */
#include "platform/AudioEmitter.h"

#include "platform/Audio.h"
#include "platform/AudioEventInstance.h"
#include "platform/Transform.h"

void AudioEmitter::SetEvent(std::string_view path) {
  if (eventPath == path) return;
  if (instance_) instance_->Stop(AudioStopMode::Immediate);
  instance_.reset();
  eventPath = std::string(path);
}

void AudioEmitter::Play() {
  if (eventPath.empty()) return;
  // Replaying the same event reuses the instance, so its parameter values and indices survive. An
  // index obtained before a change of event must be looked up again.
  if (!instance_ || instance_->path() != eventPath) instance_ = Audio::CreateInstance(eventPath);
  // Placed before Start so that a backend told of the start already reads the current position.
  instance_->Set3DPosition(transform()->position());
  instance_->Start();
}

void AudioEmitter::Stop(bool fade) {
  if (instance_) instance_->Stop(fade ? AudioStopMode::AllowFadeout : AudioStopMode::Immediate);
}

bool AudioEmitter::IsPlaying() const { return instance_ && instance_->isPlaying(); }

void AudioEmitter::SetPaused(bool paused) {
  if (instance_) instance_->SetPaused(paused);
}

bool AudioEmitter::paused() const { return instance_ && instance_->paused(); }

int AudioEmitter::ParameterIndex(std::string_view name) { return instance_ ? instance_->ParameterIndex(name) : -1; }

void AudioEmitter::SetParameterByIndex(int index, float value) {
  if (instance_) instance_->SetParameterByIndex(index, value);
}

void AudioEmitter::SetParameter(std::string_view name, float value) {
  if (instance_) instance_->SetParameter(name, value);
}

float AudioEmitter::GetParameter(std::string_view name) const { return instance_ ? instance_->GetParameter(name) : 0.0f; }

void AudioEmitter::Start() {
  // A Play made before this hook ran is not restarted.
  if (playOnStart && !IsPlaying()) Play();
}

void AudioEmitter::LateUpdate() {
  if (instance_ && instance_->isPlaying()) instance_->Set3DPosition(transform()->position());
}

void AudioEmitter::OnDestroy() {
  if (instance_) instance_->Stop(AudioStopMode::Immediate);
  instance_.reset();
}
