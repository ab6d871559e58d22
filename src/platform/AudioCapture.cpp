/*
 * Pulls sound from the mixer in amounts set by game time and appends it to one growing buffer,
 * which Write encodes.
 */
#include "platform/AudioCapture.h"

#include <algorithm>
#include <cmath>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SoftwareMixer.h"
#include "platform/WavFile.h"

AudioCapture::AudioCapture(SoftwareMixer& mixer, float maxSeconds) : mixer_(mixer) {
  capacity_ = static_cast<size_t>(std::max(0.0f, maxSeconds) * static_cast<float>(mixer.sampleRate()));
  stereo_.reserve(2 * capacity_);
}

void AudioCapture::Advance(float seconds) {
  if (!(seconds > 0.0f)) return;
  owed_ += static_cast<double>(seconds) * mixer_.sampleRate();
  size_t frames = static_cast<size_t>(owed_);
  // Keeping the fraction stops drift: at 44100 Hz, steps of 1/64 s owe 689.0625 frames, so 689 are
  // rendered and every sixteenth call renders 690.
  owed_ -= static_cast<double>(frames);
  const size_t have = stereo_.size() / 2;
  // Once the buffer is full this gives 0, and the frames already taken from owed_ are dropped.
  frames = std::min(frames, capacity_ - std::min(capacity_, have));
  if (frames == 0) return;
  stereo_.resize(2 * (have + frames));
  mixer_.Render(stereo_.data() + 2 * have, static_cast<int>(frames));
}

float AudioCapture::seconds() const {
  return static_cast<float>(stereo_.size() / 2) / static_cast<float>(mixer_.sampleRate());
}

bool AudioCapture::Write(const std::string& path) const {
  const std::string wav = WavFile::Encode(stereo_.data(), stereo_.size() / 2, 2, mixer_.sampleRate());
  if (Files::WriteAll(path, wav)) return true;
  Log::Error("No se pudo escribir el audio en " + path);
  return false;
}
