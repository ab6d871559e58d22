/*
 * Synthesises engine and gear-change sounds sample by sample, adding them into a buffer the caller
 * supplies. ProfileFor picks voice parameters from an event path, Configure turns them into firing
 * moments, pulse strengths and filter coefficients, and SetTargets steers the sound that Render
 * produces. Each engine sample runs from pulses and noise through three parallel resonators, a
 * low-pass, a DC blocker and a soft clip. Phase, filter and random state persist between calls, so
 * a sound may be rendered in blocks of any size. EngineSynth needs Configure before Render,
 * because its resonator coefficients start at zero and give silence.
 */
#include "platform/EngineSynth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

// The state must not be zero: these shifts map zero to itself, so the generator would return zeros
// for ever. Both Configure methods swap a zero seed for a nonzero one.
uint32_t Xorshift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

// Small stable hash, so names outside the built-in table still get a voice of their own.
uint32_t Hash(std::string_view s) {
  // FNV-1a, with the product wrapping at 32 bits. The cast below gives the same hash whether char
  // is signed or not.
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace

EngineProfile EngineSynth::ProfileFor(std::string_view eventPath) {
  EngineProfile p;
  if (eventPath.ends_with("/Monoplaza")) {
    // Flat-plane eight that revs high: even firing, hard and bright.
    p.cylinders = 8;
    p.resonanceHz[0] = 320; p.resonanceHz[1] = 960; p.resonanceHz[2] = 2600;
    p.resonanceQ[0] = 2.5f; p.resonanceQ[1] = 3.5f; p.resonanceQ[2] = 5.0f;
    p.resonanceGain[0] = 0.8f; p.resonanceGain[1] = 0.7f; p.resonanceGain[2] = 0.45f;
    p.cylinderSpread = 0.04f;
    p.intakeNoise = 0.22f;
    p.gain = 0.33f;
  } else if (eventPath.ends_with("/Prototipo")) {
    // Cross-plane eight: uneven bank pulses give the rumble.
    p.cylinders = 8;
    // Even spacing for eight cylinders is 90 degrees. Firing 1 moves from 90 to 104 and firing 2
    // from 180 to 170, so the first two gaps are 104 and 66 degrees.
    const float off[8] = {0, 14, -10, 22, 0, -16, 12, -20};
    std::copy(off, off + 8, p.firingOffsets);
    p.resonanceHz[0] = 190; p.resonanceHz[1] = 640; p.resonanceHz[2] = 1900;
    p.resonanceGain[0] = 1.0f; p.resonanceGain[1] = 0.55f; p.resonanceGain[2] = 0.3f;
    p.cylinderSpread = 0.12f;
    p.intakeNoise = 0.18f;
    p.gain = 0.36f;
  } else if (eventPath.ends_with("/Berlina")) {
    // Four in line: buzzy, thin low end.
    p.cylinders = 4;
    p.resonanceHz[0] = 240; p.resonanceHz[1] = 780; p.resonanceHz[2] = 2100;
    p.resonanceGain[0] = 0.7f; p.resonanceGain[1] = 0.65f; p.resonanceGain[2] = 0.4f;
    p.cylinderSpread = 0.06f;
    p.intakeNoise = 0.25f;
    p.gain = 0.34f;
  } else if (eventPath.ends_with("/Cupe")) {
    // Six: smooth and round.
    p.cylinders = 6;
    p.resonanceHz[0] = 210; p.resonanceHz[1] = 720; p.resonanceHz[2] = 1700;
    p.resonanceGain[0] = 0.9f; p.resonanceGain[1] = 0.6f; p.resonanceGain[2] = 0.3f;
    p.cylinderSpread = 0.05f;
    p.intakeNoise = 0.15f;
    p.gain = 0.35f;
  } else if (eventPath.ends_with("/Clasico")) {
    // Old big eight: deep, loose, lumpy.
    p.cylinders = 8;
    const float off[8] = {0, 24, -18, 30, -6, -26, 18, -22};
    std::copy(off, off + 8, p.firingOffsets);
    p.resonanceHz[0] = 120; p.resonanceHz[1] = 430; p.resonanceHz[2] = 1250;
    p.resonanceQ[0] = 3.5f; p.resonanceQ[1] = 4.5f; p.resonanceQ[2] = 6.0f;
    p.resonanceGain[0] = 1.0f; p.resonanceGain[1] = 0.45f; p.resonanceGain[2] = 0.2f;
    p.cylinderSpread = 0.2f;
    p.intakeNoise = 0.1f;
    p.gain = 0.38f;
  } else {
    // The path fixes the voice, so a name sounds the same on each run: 4, 6 or 8 cylinders and a
    // first resonance of 160 to 279 Hz. Other fields keep their defaults.
    const uint32_t h = Hash(eventPath);
    p.cylinders = 4 + 2 * static_cast<int>(h % 3);
    p.resonanceHz[0] = 160.0f + static_cast<float>((h >> 4) % 120);
  }
  return p;
}

// Restarts the cycle and clears the filters, but leaves the smoothed revolutions and throttle
// alone, so the next Render glides on from them.
void EngineSynth::Configure(const EngineProfile& profile, int sampleRate, uint32_t seed) {
  profile_ = profile;
  // The per-cylinder arrays hold 12 entries, and the count is a divisor below.
  profile_.cylinders = std::clamp(profile_.cylinders, 2, 12);
  sampleRate_ = std::max(8000, sampleRate);
  noise_ = seed ? seed : 1;
  for (int i = 0; i < profile_.cylinders; ++i) {
    // The same seed draws the same gains. A spread of 0.2 puts them between 0.8 and 1.2.
    const float u = static_cast<float>(Xorshift(noise_) % 1000) / 999.0f;  // 0..1
    cylinderGain_[i] = 1.0f + profile_.cylinderSpread * (2.0f * u - 1.0f);
  }
  for (int i = 0; i < profile_.cylinders; ++i) {
    // Fraction of the 720-degree cycle, wrapped into 0..1 by the floor: a first firing offset by
    // -10 degrees gives -0.0139, which becomes 0.9861.
    double at = (static_cast<double>(i) * 720.0 / profile_.cylinders + profile_.firingOffsets[i]) / 720.0;
    at -= std::floor(at);
    firingAt_[i] = at;
  }
  cyclePhase_ = 0.0;
  for (Resonator& r : res_) r.y1 = r.y2 = 0.0f;
  lowpass_ = dc_ = 0.0f;
  Tune();
}

// Reads profile_ and sampleRate_, so Configure sets both first. The centre is held below half the
// sample rate, where it would alias.
void EngineSynth::Tune() {
  const float nyquist = 0.45f * static_cast<float>(sampleRate_);
  for (int i = 0; i < 3; ++i) {
    const float f = std::min(profile_.resonanceHz[i], nyquist);
    const float bw = f / std::max(0.5f, profile_.resonanceQ[i]);
    // Pole radius from the bandwidth; below 1, so the ringing dies away. A 180 Hz centre with
    // sharpness 3 is 60 Hz wide, and at 48000 Hz r is about 0.996.
    const float r = std::exp(-kPi * bw / static_cast<float>(sampleRate_));
    const float w = 2.0f * kPi * f / static_cast<float>(sampleRate_);
    res_[i].a1 = 2.0f * r * std::cos(w);
    res_[i].a2 = r * r;
    // The 1 - r factor offsets the longer build-up of a narrow resonator.
    res_[i].b0 = (1.0f - r) * profile_.resonanceGain[i] * 6.0f;
  }
}

void EngineSynth::SetTargets(float rpm, float throttle) {
  // A NaN would pass through clamp and then stick in the smoothed value, which feeds on itself, so
  // non-finite input counts as zero.
  targetRpm_ = std::isfinite(rpm) ? std::clamp(rpm, 0.0f, 20000.0f) : 0.0f;
  targetThrottle_ = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
}

float EngineSynth::Noise() {
  return static_cast<float>(Xorshift(noise_)) * (2.0f / 4294967295.0f) - 1.0f;
}

void EngineSynth::Render(float* out, int frames, float volume) {
  const float fs = static_cast<float>(sampleRate_);
  // Derived from the sample rate, so the glide lasts equally long at each rate.
  const float glide = 1.0f - std::exp(-1.0f / (0.025f * fs));  // ~25 ms glide
  const int n = profile_.cylinders;
  for (int k = 0; k < frames; ++k) {
    rpm_ += (targetRpm_ - rpm_) * glide;
    throttle_ += (targetThrottle_ - throttle_) * glide;
    // One engine cycle is two crank revolutions; fire every cylinder whose
    // moment in the cycle falls inside this sample.
    const double cycleHz = std::max(0.0f, rpm_) / 120.0;
    const double p0 = cyclePhase_;
    const double p1 = p0 + cycleHz / fs;
    float excitation = 0.0f;
    for (int i = 0; i < n; ++i) {
      const double at = firingAt_[i];
      // The interval is open at p0 and closed at p1, so neighbouring samples never both claim a
      // firing. The second test catches firings past the wrap, including one at exactly 0, which
      // fires when the phase reaches 1.
      if ((p0 < at && at <= p1) || (p0 < at + 1.0 && at + 1.0 <= p1))
        excitation += cylinderGain_[i] * (0.45f + 0.55f * throttle_);
    }
    // One subtraction is enough: at the 20000 rev/min limit and 8000 Hz a sample advances the
    // phase by only about 0.02.
    cyclePhase_ = p1 >= 1.0 ? p1 - 1.0 : p1;
    // Intake and mechanical noise, stronger under load.
    excitation += Noise() * (0.01f + profile_.intakeNoise * 0.06f * throttle_);

    float y = 0.0f;
    for (Resonator& r : res_) {
      const float v = r.b0 * excitation + r.a1 * r.y1 - r.a2 * r.y2;
      r.y2 = r.y1;
      r.y1 = v;
      y += v;
    }
    // Brightness opens with load and revolutions.
    const float cutoff = std::min(0.45f * fs, 900.0f + 3800.0f * throttle_ + 0.25f * rpm_);
    const float a = 1.0f - std::exp(-2.0f * kPi * cutoff / fs);
    lowpass_ += (y - lowpass_) * a;
    // DC blocker, then a soft clip for the exhaust's growl.
    dc_ += (lowpass_ - dc_) * 0.002f;
    // tanh stays within ±1, so a sample adds at most level times volume.
    const float s = std::tanh(1.5f * (lowpass_ - dc_));
    // Below 1 rev/min the output is muted while the filters keep running.
    const float level = rpm_ > 1.0f ? profile_.gain * (0.45f + 0.55f * throttle_) : 0.0f;
    out[k] += s * level * volume;
  }
}

void GearShiftSynth::Configure(std::string_view soundName, int sampleRate, uint32_t seed) {
  sampleRate_ = std::max(8000, sampleRate);
  noise_ = seed ? seed : 7;
  if (soundName == "V8") {
    thumpHz_ = 78; clickHz_ = 1800;
  } else if (soundName == "V6") {
    thumpHz_ = 92; clickHz_ = 2200;
  } else if (soundName == "L4") {
    thumpHz_ = 110; clickHz_ = 2700;
  } else {
    // Thump of 80 to 119 Hz and click of 1700 to 2899 Hz, taken from different bits of the hash.
    const uint32_t h = Hash(soundName);
    thumpHz_ = 80.0f + static_cast<float>(h % 40);
    clickHz_ = 1700.0f + static_cast<float>((h >> 8) % 1200);
  }
  clickHz_ = std::min(clickHz_, 0.45f * static_cast<float>(sampleRate_));
  active_ = false;
}

bool GearShiftSynth::Render(float* out, int frames, float volume) {
  if (!active_) return false;
  const float fs = static_cast<float>(sampleRate_);
  // The cue lasts 0.16 s, about 7680 samples at 48000 Hz; t_ counts across calls, so it may span
  // several blocks.
  const int length = static_cast<int>(0.16f * fs);
  const float r = std::exp(-kPi * (clickHz_ / 5.0f) / fs);
  const float w = 2.0f * kPi * clickHz_ / fs;
  const float a1 = 2.0f * r * std::cos(w), a2 = r * r;
  for (int k = 0; k < frames && t_ < length; ++k, ++t_) {
    const float t = static_cast<float>(t_) / fs;
    // The drive cut: a short low thump.
    float s = 0.5f * std::sin(2.0f * kPi * thumpHz_ * t) * std::exp(-t / 0.03f);
    // The dog engaging 40 ms later: a bright, fast click.
    float e = 0.0f;
    // Noise feeds the click resonator for 10 ms only; after that it rings down by itself.
    if (t > 0.04f && t < 0.05f) e = (static_cast<float>(Xorshift(noise_)) * (2.0f / 4294967295.0f) - 1.0f);
    const float c = (1.0f - r) * 3.0f * e + a1 * y1_ - a2 * y2_;
    y2_ = y1_;
    y1_ = c;
    s += c;
    out[k] += 0.4f * s * volume;
  }
  // The block that reaches the end still adds its last samples, yet returns false.
  if (t_ >= length) active_ = false;
  return active_;
}
