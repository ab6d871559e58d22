#pragma once

#include <string>
#include <string_view>

struct SoundClip;

// RIFF/WAVE in and out. Reads 8/16/24/32-bit integer and 32-bit float PCM,
// any channel count (mixed down to mono); writes 16-bit PCM.
class WavFile {
 public:
  // Decodes `bytes` into `out`; false with a reason in `problem` for anything
  // that is not a well-formed PCM file (the clip is left empty).
  static bool Decode(std::string_view bytes, SoundClip& out, std::string& problem);
  // Encodes interleaved float samples (-1..1, clipped) as 16-bit PCM.
  static std::string Encode(const float* samples, size_t frames, int channels, int sampleRate);
};
