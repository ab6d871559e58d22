#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/Vector3.h"

// How a stop ends a sound: at once, or letting it fade out as the event says.
enum class AudioStopMode { AllowFadeout, Immediate };

// One playing (or ready) copy of an audio event, made by Audio::CreateInstance.
// It carries the event's named parameters (up to kMaxParameters), its 3D
// position, its pause state and volume; the backend turns these into sound.
// Parameter indices from ParameterIndex stay valid for the instance's life,
// so per-frame code sets parameters without comparing names.
class AudioEventInstance {
 public:
  static constexpr int kMaxParameters = 8;

  AudioEventInstance(int id, std::string path);
  ~AudioEventInstance();
  AudioEventInstance(const AudioEventInstance&) = delete;
  AudioEventInstance& operator=(const AudioEventInstance&) = delete;

  int id() const { return id_; }
  const std::string& path() const { return path_; }

  void Start();
  void Stop(AudioStopMode mode = AudioStopMode::AllowFadeout);
  bool isPlaying() const { return playing_; }
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void SetVolume(float volume);
  float volume() const { return volume_; }
  void Set3DPosition(const Vector3& position);
  const Vector3& position() const { return position_; }

  // Index of the named parameter, added (at 0) on first use; -1 when the
  // instance already holds kMaxParameters others.
  int ParameterIndex(std::string_view name);
  void SetParameterByIndex(int index, float value);
  void SetParameter(std::string_view name, float value) { SetParameterByIndex(ParameterIndex(name), value); }
  // 0 for a parameter never set.
  float GetParameter(std::string_view name) const;
  float GetParameterByIndex(int index) const;
  const std::string& ParameterName(int index) const;
  int parameterCount() const { return parameterCount_; }

 private:
  int id_;
  std::string path_;
  bool playing_ = false;
  bool paused_ = false;
  float volume_ = 1.0f;
  Vector3 position_;
  std::array<std::string, kMaxParameters> names_;
  std::array<float, kMaxParameters> values_{};
  int parameterCount_ = 0;
};
