/*
 * Converts WAV bytes to a mono float clip and writes float samples as 16-bit PCM. Decode walks the
 * chunks first, noting the format and where the data lies, and converts only once both are
 * validated, so either chunk may come first. Encode expects interleaved samples, frames times
 * channels of them.
 */
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/SoftwareMixer.h"

namespace {
uint32_t U32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  // The top byte is widened before the shift, since shifting 0x80 or more by 24 would not fit a
  // signed int.
  return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
uint16_t U16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(u[0] | (u[1] << 8));
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

bool WavFile::Decode(std::string_view bytes, SoundClip& out, std::string& problem) {
  // Emptied first, so every failure return leaves a clip with no samples and a rate of 0.
  out.samples.clear();
  out.sampleRate = 0;
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    problem = "no es un archivo WAV";
    return false;
  }
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const char* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(pos, 4);
    const uint32_t size = U32(bytes.data() + pos + 4);
    const size_t body = pos + 8;
    // The loop condition ensures body is within the input, so this subtraction cannot wrap, as
    // adding an untrusted size to body might.
    if (size > bytes.size() - body) {
      problem = "bloque cortado";
      return false;
    }
    if (id == "fmt ") {
      if (size < 16) {
        problem = "formato cortado";
        return false;
      }
      format = U16(bytes.data() + body);
      channels = U16(bytes.data() + body + 2);
      rate = U32(bytes.data() + body + 4);
      bits = U16(bytes.data() + body + 14);
      // The extensible form keeps the real format code at the start of its subformat field, 24
      // bytes into the chunk.
      if (format == 0xFFFE && size >= 26) format = U16(bytes.data() + body + 24);  // extensible
    } else if (id == "data") {
      data = bytes.data() + body;
      dataSize = size;
    }
    // Chunks are padded to an even length: a size of 5 advances by 6.
    pos = body + size + (size & 1);
  }
  const bool entero = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  const bool real = format == 3 && bits == 32;
  if (!entero && !real) {
    problem = "codificación no soportada";
    return false;
  }
  if (channels == 0 || channels > 8 || rate < 1000 || rate > 384000 || !data) {
    problem = "canales, frecuencia o datos inválidos";
    return false;
  }
  const size_t width = bits / 8u;
  // Integer division drops a trailing partial frame: 10 bytes of 16-bit stereo, at 4 bytes a
  // frame, give 2 frames.
  const size_t frames = dataSize / (width * channels);
  out.samples.resize(frames);
  for (size_t f = 0; f < frames; ++f) {
    float sum = 0.0f;
    for (size_t c = 0; c < channels; ++c) {
      const char* p = data + (f * channels + c) * width;
      float v = 0.0f;
      if (real) {
        std::memcpy(&v, p, 4);
        if (!std::isfinite(v)) v = 0.0f;
      } else if (bits == 8) {
        // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 about 0.992.
        v = (static_cast<float>(static_cast<unsigned char>(*p)) - 128.0f) / 128.0f;
      } else if (bits == 16) {
        v = static_cast<float>(static_cast<int16_t>(U16(p))) / 32768.0f;
      } else if (bits == 24) {
        // The top byte goes through signed char to carry the sign: FF FF FF becomes -1.
        int32_t x = (static_cast<unsigned char>(p[0])) | (static_cast<unsigned char>(p[1]) << 8) |
                    (static_cast<int32_t>(static_cast<signed char>(p[2])) << 16);
        v = static_cast<float>(x) / 8388608.0f;
      } else {
        v = static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
      }
      sum += v;
    }
    // Channels are averaged, so 0.5 and -0.1 give 0.2.
    out.samples[f] = std::clamp(sum / channels, -1.0f, 1.0f);
  }
  out.sampleRate = static_cast<int>(rate);
  return true;
}

std::string WavFile::Encode(const float* samples, size_t frames, int channels, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(frames * channels * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes less 8 is 36.
  Put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, static_cast<uint16_t>(channels));
  Put32(s, static_cast<uint32_t>(sampleRate));
  Put32(s, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(s, static_cast<uint16_t>(channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, dataBytes);
  for (size_t i = 0; i < frames * channels; ++i) {
    const float v = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
    // Scaling by 32767 keeps +1 within int16_t; -1 becomes -32767.
    Put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(v * 32767.0f))));
  }
  return s;
}
