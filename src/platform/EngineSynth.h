#pragma once

#include <cstdint>
#include <string_view>

// Procedural engine sound. A four-stroke engine fires cylinders/2 times per
// crank revolution; each firing is an impulse (scaled per cylinder, so an
// engine has its own unevenness) that rings a few resonators standing for the
// exhaust and the body. Pitch follows the revolutions through the firing rate,
// the timbre through the resonators; throttle (load) makes the pulses harder,
// brighter and louder and adds intake noise. Everything is computed on the
// audio thread: no allocation, no locks, plain state.
struct EngineProfile {
  int cylinders = 4;           // cylinders of a four-stroke engine (2..12)
  float firingOffsets[12] = {};  // crank degrees past the even spacing, per firing (cross-plane rumble)
  float resonanceHz[3] = {180.0f, 620.0f, 1500.0f};  // exhaust/body resonators' centres, Hz
  float resonanceQ[3] = {3.0f, 4.0f, 6.0f};          // their sharpness
  float resonanceGain[3] = {1.0f, 0.5f, 0.25f};      // their mix
  float cylinderSpread = 0.08f;  // 0..1, how unequal the cylinders' pulses are
  float intakeNoise = 0.15f;     // 0..1, hiss under load
  float gain = 0.35f;            // overall level at full throttle
};

class EngineSynth {
 public:
  // The built-in profile for an engine event path ("event:/autos/Monoplaza", ...);
  // unknown paths get a generic four-cylinder.
  static EngineProfile ProfileFor(std::string_view eventPath);

  void Configure(const EngineProfile& profile, int sampleRate, uint32_t seed);

  // Targets the sound glides to over a few milliseconds (revolutions per
  // minute; throttle 0..1).
  void SetTargets(float rpm, float throttle);

  // Adds `frames` mono samples, scaled by `volume`, to `out`.
  void Render(float* out, int frames, float volume);

  float rpm() const { return rpm_; }

 private:
  struct Resonator {
    float b0 = 0, a1 = 0, a2 = 0;  // two-pole band-pass coefficients
    float y1 = 0, y2 = 0;          // state
  };
  void Tune();
  float Noise();

  EngineProfile profile_;
  int sampleRate_ = 48000;           // Hz
  Resonator res_[3];
  float cylinderGain_[12] = {};      // per-cylinder pulse scale
  double cyclePhase_ = 0.0;          // 0..1 over one engine cycle (two revolutions)
  double firingAt_[12] = {};         // each cylinder's firing moment, fraction of the cycle
  float rpm_ = 0.0f, targetRpm_ = 0.0f;            // rev/min, smoothed and target
  float throttle_ = 0.0f, targetThrottle_ = 0.0f;  // 0..1, smoothed and target
  float lowpass_ = 0.0f;             // one-pole brightness filter state
  float dc_ = 0.0f;                  // DC blocker state
  uint32_t noise_ = 1;               // xorshift state
};

// The short gear-change cue: the drive cut's thump and the dog ring's click.
class GearShiftSynth {
 public:
  void Configure(std::string_view soundName, int sampleRate, uint32_t seed);
  void Trigger() { t_ = 0; active_ = true; }
  bool active() const { return active_; }
  // Adds up to `frames` samples; false once the cue has ended.
  bool Render(float* out, int frames, float volume);

 private:
  int sampleRate_ = 48000;
  int t_ = 0;              // samples since the trigger
  bool active_ = false;
  float clickHz_ = 2200;   // click resonance, Hz
  float thumpHz_ = 90;     // thump pitch, Hz
  float y1_ = 0, y2_ = 0;  // click resonator state
  uint32_t noise_ = 7;
};
