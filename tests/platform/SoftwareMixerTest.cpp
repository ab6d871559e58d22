/*
 * Renders SoftwareMixer into memory, with no audio device, and judges the result by its RMS level
 * and peak; a last test covers WavFile encoding and decoding. A test acquires a voice, starts a
 * clip or engine on it and calls Mezclar. Only rendering moves the mixer's time on, so successive
 * calls on one mixer hear successive stretches, and fades or clip ends show up only once enough
 * has been rendered.
 */
#include "platform/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/WavFile.h"

namespace {
constexpr int kRate = 48000;

// A steady 0.5-amplitude sine, long enough to outlast every test.
const SoundClip& Tono() {
  // Built once and kept static because StartClip receives its address, which must stay valid while
  // a voice plays it.
  static SoundClip c = [] {
    SoundClip s;
    s.sampleRate = kRate;
    s.samples.resize(kRate * 4);
    for (size_t i = 0; i < s.samples.size(); ++i) s.samples[i] = 0.5f * std::sin(2 * 3.14159265 * 440 * i / kRate);
    return s;
  }();
  return c;
}

struct Salida {
  std::vector<float> izq, der;
};

// Renders the next stretch and splits the interleaved samples into left and right. The last block
// may be short: 0.2 s is 9600 frames, 18 blocks of 512 and one of 384.
Salida Mezclar(SoftwareMixer& m, float seconds) {
  const int frames = static_cast<int>(seconds * kRate);
  std::vector<float> buf(2 * static_cast<size_t>(frames));
  // Render in device-sized blocks, as the audio callback does.
  for (int done = 0; done < frames; done += 512) m.Render(buf.data() + 2 * done, std::min(512, frames - done));
  Salida s;
  for (int i = 0; i < frames; ++i) {
    s.izq.push_back(buf[2 * i]);
    s.der.push_back(buf[2 * i + 1]);
  }
  return s;
}

// Skips the first from samples, which must be fewer than v.size(), or the division has no meaning.
double Rms(const std::vector<float>& v, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < v.size(); ++i) sum += static_cast<double>(v[i]) * v[i];
  return std::sqrt(sum / static_cast<double>(v.size() - from));
}
}  // namespace

TEST(SoftwareMixer, LevelsPanAndBusVolume) {
  // The expected levels are RMS: a sine of amplitude 0.5 gives 0.5 / sqrt(2) = 0.3536, and a gain
  // or bus of one half gives 0.1768.
  struct Caso { float gain, pan, bus; double izq, der; } casos[] = {
      {1.0f, 0.0f, 1.0f, 0.3536, 0.3536},   // centre: both sides at the clip's own level
      {0.5f, 0.0f, 1.0f, 0.1768, 0.1768},
      {1.0f, -1.0f, 1.0f, 0.3536, 0.0},      // hard left
      {1.0f, 1.0f, 1.0f, 0.0, 0.3536},
      {1.0f, 0.0f, 0.5f, 0.1768, 0.1768},    // master bus at half
  };
  for (const Caso& c : casos) {
    SoftwareMixer m(kRate);
    m.SetBusVolume(0, c.bus);
    const int v = m.AcquireVoice();
    m.StartClip(v, &Tono(), 2, c.gain, c.pan);
    const Salida s = Mezclar(m, 0.2f);
    // Leaving out the first 2048 samples, about 43 ms, measures the settled level and not the
    // start of the voice.
    EXPECT_NEAR(Rms(s.izq, 2048), c.izq, 0.01) << c.gain << " " << c.pan << " " << c.bus;
    EXPECT_NEAR(Rms(s.der, 2048), c.der, 0.01) << c.gain << " " << c.pan << " " << c.bus;
  }
}

TEST(SoftwareMixer, StopAllFadesOutAndFreesTheVoices) {
  SoftwareMixer m(kRate);
  const int a = m.AcquireVoice(), b = m.AcquireVoice();
  m.StartClip(a, &Tono(), 1, 1.0f, 0.0f);
  m.StartEngine(b, EngineSynth::ProfileFor("event:/autos/Berlina"), 1, 5);
  m.SetEngine(b, 4000, 1);
  m.SetGainPan(b, 1, 0);
  Mezclar(m, 0.1f);
  m.StopAll(0.5f);
  const Salida s = Mezclar(m, 0.8f);
  const size_t q = kRate / 8;  // an eighth of a second
  // With q at 6000 samples, inicio covers 0 to 0.125 s of the fade and mitad 0.25 to 0.375 s. The
  // silent part checked below starts at 0.625 s, past the 0.5 s fade.
  const std::vector<float> inicio(s.izq.begin(), s.izq.begin() + q);
  const std::vector<float> mitad(s.izq.begin() + 2 * q, s.izq.begin() + 3 * q);
  EXPECT_GT(Rms(inicio), 1.5 * Rms(mitad));          // falling
  EXPECT_GT(Rms(mitad), 0.02);                        // not cut at once
  EXPECT_EQ(Rms(std::vector<float>(s.izq.begin() + 5 * q, s.izq.end())), 0.0);  // silent after the fade
  EXPECT_FALSE(m.Busy(a));
  EXPECT_FALSE(m.Busy(b));
}

TEST(SoftwareMixer, EngineParametersReachTheVoiceAndPauseHoldsIt) {
  SoftwareMixer m(kRate);
  const int v = m.AcquireVoice();
  m.StartEngine(v, EngineSynth::ProfileFor("event:/autos/Cupe"), 1, 3);
  m.SetGainPan(v, 1, 0);
  m.SetEngine(v, 6000, 0.0f);
  // The first 0.1 s is left out so the engine can settle after the change; the louder reading
  // below does the same.
  const double suave = Rms(Mezclar(m, 0.3f).izq, kRate / 10);
  m.SetEngine(v, 6000, 1.0f);
  const double fuerte = Rms(Mezclar(m, 0.3f).izq, kRate / 10);
  EXPECT_GT(fuerte, 1.5 * suave);
  m.SetPaused(v, true);
  EXPECT_EQ(Rms(Mezclar(m, 0.1f).izq, 512), 0.0);
  // A paused voice is silent but still taken, so it can resume without another StartEngine.
  EXPECT_TRUE(m.Busy(v));
  m.SetPaused(v, false);
  EXPECT_GT(Rms(Mezclar(m, 0.1f).izq, 512), 0.01);
}

TEST(SoftwareMixer, ClipsEndOnTheirOwnAndLoudSumsAreLimited) {
  // Declared before the mixer, so the clip outlives the voices that point to it.
  SoundClip corto;
  corto.sampleRate = 24000;  // resampled to the device rate
  corto.samples.assign(2400, 0.9f);
  SoftwareMixer m(kRate);
  int voces[8];
  for (int& v : voces) {
    v = m.AcquireVoice();
    m.StartClip(v, &corto, 1, 1.0f, 0.0f);
  }
  const Salida s = Mezclar(m, 0.3f);
  EXPECT_LE(m.lastPeak(), 1.0f);
  float pico = 0;
  for (float x : s.izq) pico = std::max(pico, std::fabs(x));
  // Eight voices at 0.9 would add up to 7.2. The limiter must hold that to 1 without pushing it
  // far below full level.
  EXPECT_GT(pico, 0.8f);
  EXPECT_LE(pico, 1.0f);
  EXPECT_EQ(s.izq[kRate / 5], 0.0f);  // 0.1 s of clip, over by 0.2 s
  for (int v : voces) EXPECT_FALSE(m.Busy(v));
}

TEST(WavFile, RoundTripAndDamagedFiles) {
  const float muestras[6] = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};  // three stereo frames
  const std::string bytes = WavFile::Encode(muestras, 3, 2, 22050);
  SoundClip clip;
  std::string problema;
  ASSERT_TRUE(WavFile::Decode(bytes, clip, problema)) << problema;
  EXPECT_EQ(clip.sampleRate, 22050);
  ASSERT_EQ(clip.samples.size(), 3u);
  // Each value is the mean of a left and right pair: (0 + 0.5) / 2, (-0.5 + 1) / 2 and (-1 + 0.25)
  // / 2.
  EXPECT_NEAR(clip.samples[0], 0.25f, 1e-3);   // mixed down to mono
  EXPECT_NEAR(clip.samples[1], 0.25f, 1e-3);
  EXPECT_NEAR(clip.samples[2], -0.375f, 1e-3);

  const std::string malos[] = {"", "RIFF", bytes.substr(0, 30), "RIFF\x10\0\0\0WAVEdata\xff\xff\xff\x7f", std::string(64, 'x')};
  for (const std::string& b : malos) {
    EXPECT_FALSE(WavFile::Decode(b, clip, problema));
    // On the first pass clip still holds the three samples decoded above, so a failed Decode has
    // to clear it.
    EXPECT_TRUE(clip.samples.empty());
  }
}
