#pragma once

#include <string>
#include <vector>

class SoftwareMixer;

// Renders a mixer in step with game time instead of a sound card, and keeps
// what it rendered, so a headless run can write what the player would have
// heard to a WAV file.
class AudioCapture {
 public:
  // Reserves room for `maxSeconds` of sound (nothing past it is kept).
  AudioCapture(SoftwareMixer& mixer, float maxSeconds);
  // Renders the sound of `seconds` of game time (carried to whole samples).
  void Advance(float seconds);
  float seconds() const;
  const std::vector<float>& stereo() const { return stereo_; }
  // Writes the capture as 16-bit stereo WAV, atomically; false on failure (logged).
  bool Write(const std::string& path) const;

 private:
  SoftwareMixer& mixer_;
  std::vector<float> stereo_;  // interleaved left/right
  size_t capacity_ = 0;        // frames
  double owed_ = 0.0;          // fraction of a sample carried to the next frame
};
