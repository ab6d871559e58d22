/*
 * Holds the state of one event copy and passes changes on to the backend, if there is one. Most
 * setters return early when nothing changes, so per-frame calls with steady values cost no
 * notification. State is updated before the backend is told, so it can read the new values from
 * the instance.
 */
#include "platform/AudioEventInstance.h"

#include "platform/Audio.h"
#include "platform/AudioBackend.h"

AudioEventInstance::AudioEventInstance(int id, std::string path) : id_(id), path_(std::move(path)) {
  // Registered before the backend hears of it; the destructor runs in the reverse order, so the
  // release notice comes while the instance is still listed.
  Audio::Register(this);
  if (AudioBackend* b = Audio::backend()) b->InstanceCreated(*this);
}

AudioEventInstance::~AudioEventInstance() {
  if (AudioBackend* b = Audio::backend()) b->InstanceReleased(*this);
  Audio::Unregister(this);
}

// Has no early return: starting a playing instance notifies again. It also clears the pause
// without an InstancePaused call, so a backend must take a start as unpaused.
void AudioEventInstance::Start() {
  playing_ = true;
  paused_ = false;
  if (AudioBackend* b = Audio::backend()) b->InstanceStarted(*this);
}

void AudioEventInstance::Stop(AudioStopMode mode) {
  if (!playing_) return;
  playing_ = false;
  if (AudioBackend* b = Audio::backend()) b->InstanceStopped(*this, mode == AudioStopMode::AllowFadeout);
}

void AudioEventInstance::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  if (AudioBackend* b = Audio::backend()) b->InstancePaused(*this, paused);
}

void AudioEventInstance::SetVolume(float volume) {
  if (volume_ == volume) return;
  volume_ = volume;
  if (AudioBackend* b = Audio::backend()) b->InstanceVolume(*this);
}

void AudioEventInstance::Set3DPosition(const Vector3& position) {
  if (position_ == position) return;
  position_ = position;
  if (AudioBackend* b = Audio::backend()) b->InstanceMoved(*this);
}

int AudioEventInstance::ParameterIndex(std::string_view name) {
  for (int i = 0; i < parameterCount_; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  // Existing names are still found when the table is full; only a new ninth name gets -1, which
  // SetParameterByIndex ignores.
  if (parameterCount_ == kMaxParameters) return -1;
  names_[static_cast<size_t>(parameterCount_)] = std::string(name);
  values_[static_cast<size_t>(parameterCount_)] = 0.0f;
  return parameterCount_++;
}

void AudioEventInstance::SetParameterByIndex(int index, float value) {
  if (index < 0 || index >= parameterCount_) return;
  float& v = values_[static_cast<size_t>(index)];
  // A new parameter is already 0, so first setting it to 0 sends nothing.
  if (v == value) return;
  v = value;
  if (AudioBackend* b = Audio::backend()) b->InstanceParameter(*this, index, value);
}

float AudioEventInstance::GetParameter(std::string_view name) const {
  for (int i = 0; i < parameterCount_; ++i)
    if (names_[static_cast<size_t>(i)] == name) return values_[static_cast<size_t>(i)];
  return 0.0f;
}

float AudioEventInstance::GetParameterByIndex(int index) const {
  return index >= 0 && index < parameterCount_ ? values_[static_cast<size_t>(index)] : 0.0f;
}

const std::string& AudioEventInstance::ParameterName(int index) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string empty;
  return index >= 0 && index < parameterCount_ ? names_[static_cast<size_t>(index)] : empty;
}
