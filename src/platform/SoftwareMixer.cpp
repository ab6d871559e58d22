/*
 * Mixes up to 64 voices into interleaved stereo floats, steered by commands that cross threads
 * through a lock-free ring. The public setters only pack their arguments and Push them; Render
 * passes each one to Apply, then mixes in blocks of up to 256 frames. AcquireVoice claims a slot
 * before a Start call, and End gives it back when the source runs out, a fade reaches zero, a stop
 * is immediate or a clip has nothing to play.
 */
#include "platform/SoftwareMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr int kBlock = 256;  // frames mixed per inner pass
constexpr float kHalfPi = 1.57079632679f;

// NaN and infinity become 0; std::clamp alone would let a NaN through into the mix.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float ClampPan(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }
}  // namespace

SoftwareMixer::SoftwareMixer(int sampleRate)
    : sampleRate_(std::max(8000, sampleRate)), queue_(new Command[kQueue]) {
  for (auto& b : busy_) b.store(false, std::memory_order_relaxed);
  scratch_.assign(kBlock, 0.0f);
}

int SoftwareMixer::AcquireVoice() {
  for (int i = 0; i < kMaxVoices; ++i) {
    bool expected = false;
    // The exchange tests and claims the slot in one step. Its acquire side pairs with the release
    // in End, so the audio thread's last writes to the voice come before its reuse.
    if (busy_[i].compare_exchange_strong(expected, true, std::memory_order_acq_rel)) return i;
  }
  return -1;
}

bool SoftwareMixer::Busy(int voice) const {
  return voice >= 0 && voice < kMaxVoices && busy_[voice].load(std::memory_order_acquire);
}

void SoftwareMixer::Push(const Command& c) {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  const uint32_t tail = tail_.load(std::memory_order_acquire);
  // Both counters run on and wrap as unsigned values, so their difference is the fill count even
  // across the wrap: head 3 and tail 4294967294 give 5. The mask below can pick the slot because
  // kQueue is a power of two.
  if (head - tail >= kQueue) {
    ++dropped_;
    return;
  }
  queue_[head & (kQueue - 1)] = c;
  // Published only after the slot is written, so Render never reads a half-filled command.
  head_.store(head + 1, std::memory_order_release);
}

void SoftwareMixer::StartEngine(int voice, const EngineProfile& profile, int bus, uint32_t seed) {
  if (voice < 0 || voice >= kMaxVoices) return;
  Command c{};
  c.op = Op::StartEngine;
  c.voice = static_cast<int16_t>(voice);
  // An out-of-range bus moves to the nearest one, which lets the audio thread index with it
  // unchecked.
  c.bus = static_cast<uint8_t>(std::clamp(bus, 0, kBuses - 1));
  c.profile = profile;
  c.seed = seed;
  Push(c);
}

void SoftwareMixer::StartCue(int voice, std::string_view soundName, int bus, float gain, float pan, uint32_t seed) {
  if (voice < 0 || voice >= kMaxVoices) return;
  Command c{};
  c.op = Op::StartCue;
  c.voice = static_cast<int16_t>(voice);
  c.bus = static_cast<uint8_t>(std::clamp(bus, 0, kBuses - 1));
  c.a = Clamp01(gain);
  c.b = ClampPan(pan);
  c.seed = seed;
  // Longer names are cut to 15 bytes, leaving room for the terminator.
  const size_t n = std::min(soundName.size(), sizeof(c.name) - 1);
  std::memcpy(c.name, soundName.data(), n);
  c.name[n] = '\0';
  Push(c);
}

void SoftwareMixer::StartClip(int voice, const SoundClip* clip, int bus, float gain, float pan) {
  if (voice < 0 || voice >= kMaxVoices) return;
  Command c{};
  c.op = Op::StartClip;
  c.voice = static_cast<int16_t>(voice);
  c.bus = static_cast<uint8_t>(std::clamp(bus, 0, kBuses - 1));
  c.a = Clamp01(gain);
  c.b = ClampPan(pan);
  c.clip = clip;
  Push(c);
}

void SoftwareMixer::SetEngine(int voice, float rpm, float throttle) {
  Command c{};
  c.op = Op::SetEngine;
  c.voice = static_cast<int16_t>(voice);
  c.a = rpm;
  c.b = throttle;
  Push(c);
}

void SoftwareMixer::SetGainPan(int voice, float gain, float pan) {
  Command c{};
  c.op = Op::SetGainPan;
  c.voice = static_cast<int16_t>(voice);
  c.a = Clamp01(gain);
  c.b = ClampPan(pan);
  Push(c);
}

void SoftwareMixer::SetPaused(int voice, bool paused) {
  Command c{};
  c.op = Op::SetPaused;
  c.voice = static_cast<int16_t>(voice);
  c.a = paused ? 1.0f : 0.0f;
  Push(c);
}

void SoftwareMixer::Stop(int voice, float fadeSeconds) {
  Command c{};
  c.op = Op::Stop;
  c.voice = static_cast<int16_t>(voice);
  // A negative or non-finite fade becomes 0, which Apply takes as an immediate stop.
  c.a = std::isfinite(fadeSeconds) ? std::max(0.0f, fadeSeconds) : 0.0f;
  Push(c);
}

void SoftwareMixer::SetBusVolume(int bus, float volume) {
  Command c{};
  c.op = Op::BusVolume;
  c.bus = static_cast<uint8_t>(std::clamp(bus, 0, kBuses - 1));
  c.a = Clamp01(volume);
  Push(c);
}

void SoftwareMixer::StopAll(float fadeSeconds) {
  Command c{};
  c.op = Op::StopAll;
  c.a = std::isfinite(fadeSeconds) ? std::max(0.0f, fadeSeconds) : 0.0f;
  Push(c);
}

// Runs on the audio thread. The flag is cleared last, with release order, so the slot is already
// reset when it can be claimed again.
void SoftwareMixer::End(int voice) {
  voices_[voice].kind = Kind::None;
  voices_[voice].clip = nullptr;
  busy_[voice].store(false, std::memory_order_release);
}

// Called from Render, so it may change voices_ without a lock. Voice numbers are checked here
// because some setters queue theirs as given.
void SoftwareMixer::Apply(const Command& c) {
  const int i = c.voice;
  // Sets current and target values alike, so a new sound starts at its own level instead of
  // ramping from what the slot's previous user left. Any old pause or fade is cleared too.
  auto startVoice = [&](Kind kind, float gain, float pan) -> Voice& {
    Voice& v = voices_[i];
    v.kind = kind;
    v.bus = c.bus;
    v.paused = false;
    v.gain = v.targetGain = gain;
    v.pan = v.targetPan = pan;
    v.fade = 1.0f;
    v.fadeStep = 0.0f;
    return v;
  };
  switch (c.op) {
    case Op::StartEngine: {
      if (i < 0 || i >= kMaxVoices) return;
      // An engine starts silent and centred; a later SetGainPan brings it up over one block.
      Voice& v = startVoice(Kind::Engine, 0.0f, 0.0f);
      v.engine.Configure(c.profile, sampleRate_, c.seed);
      break;
    }
    case Op::StartCue: {
      if (i < 0 || i >= kMaxVoices) return;
      Voice& v = startVoice(Kind::Cue, c.a, c.b);
      v.cue.Configure(c.name, sampleRate_, c.seed);
      v.cue.Trigger();
      break;
    }
    case Op::StartClip: {
      if (i < 0 || i >= kMaxVoices) return;
      // An unusable clip gives its voice back at once. This check also keeps size() - 1 in Render
      // from wrapping on an empty clip.
      if (!c.clip || c.clip->samples.empty() || c.clip->sampleRate <= 0) {
        End(i);
        return;
      }
      Voice& v = startVoice(Kind::Clip, c.a, c.b);
      v.clip = c.clip;
      v.clipPos = 0;
      // A 24000 Hz clip on a 48000 Hz output advances half a clip sample per frame.
      v.clipStep = static_cast<double>(c.clip->sampleRate) / sampleRate_;
      // A clip recorded at a lower rate is smoothed above half its own
      // rate, so the interpolation's images do not ring as a metallic hiss.
      v.lp[0] = v.lp[1] = 0.0f;
      // For that same clip the coefficient is 1 - exp(-1.571), about 0.79. From a step of 0.95
      // upwards it is 1, and Render skips the smoothing.
      v.lpCoef = v.clipStep < 0.95
                     ? 1.0f - std::exp(-2.0f * 3.14159265f * 0.5f * static_cast<float>(c.clip->sampleRate) /
                                       static_cast<float>(sampleRate_))
                     : 1.0f;
      break;
    }
    case Op::SetEngine:
      if (i >= 0 && i < kMaxVoices && voices_[i].kind == Kind::Engine) voices_[i].engine.SetTargets(c.a, c.b);
      break;
    case Op::SetGainPan:
      if (i >= 0 && i < kMaxVoices) {
        voices_[i].targetGain = c.a;
        voices_[i].targetPan = c.b;
      }
      break;
    case Op::SetPaused:
      if (i >= 0 && i < kMaxVoices) voices_[i].paused = c.a > 0.5f;
      break;
    case Op::Stop:
      if (i < 0 || i >= kMaxVoices || voices_[i].kind == Kind::None) return;
      if (c.a <= 0.0f) {
        End(i);
      } else {
        Voice& v = voices_[i];
        // The larger step wins, so a second, longer Stop cannot stretch a fade already running.
        // Half a second at 48000 Hz gives a step of 1/24000.
        v.fadeStep = std::max(v.fadeStep, 1.0f / (c.a * static_cast<float>(sampleRate_)));
      }
      break;
    case Op::BusVolume:
      busTarget_[c.bus] = c.a;
      break;
    case Op::StopAll:
      for (int k = 0; k < kMaxVoices; ++k) {
        if (voices_[k].kind == Kind::None) continue;
        if (c.a <= 0.0f) {
          End(k);
        } else {
          voices_[k].paused = false;  // a paused voice still fades out
          voices_[k].fadeStep = std::max(voices_[k].fadeStep, 1.0f / (c.a * static_cast<float>(sampleRate_)));
        }
      }
      break;
  }
}

void SoftwareMixer::Render(float* stereo, int frames) {
  // Commands queued after this read wait for the next Render.
  const uint32_t head = head_.load(std::memory_order_acquire);
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  while (tail != head) {
    Apply(queue_[tail & (kQueue - 1)]);
    ++tail;
  }
  // Frees the drained slots for Push, and only once they have been read.
  tail_.store(tail, std::memory_order_release);

  std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
  float peak = 0.0f;
  for (int done = 0; done < frames; done += kBlock) {
    const int n = std::min(kBlock, frames - done);
    float* out = stereo + 2 * done;
    // Bus volumes glide per block, so a change never clicks.
    float busFrom[kBuses], busTo[kBuses];
    for (int b = 0; b < kBuses; ++b) {
      busFrom[b] = busVolume_[b];
      busTo[b] = busTarget_[b];
      // The new level is stored already, while busFrom keeps the old one for this block's ramp.
      busVolume_[b] = busTarget_[b];
    }
    for (int i = 0; i < kMaxVoices; ++i) {
      Voice& v = voices_[i];
      // A paused voice is skipped whole, so its read position, ramps and fade all stand still.
      if (v.kind == Kind::None || v.paused) continue;
      float* mono = scratch_.data();
      std::fill(mono, mono + n, 0.0f);
      bool alive = true;
      switch (v.kind) {
        case Kind::Engine:
          v.engine.Render(mono, n, 1.0f);
          break;
        case Kind::Cue:
          alive = v.cue.Render(mono, n, 1.0f);
          break;
        case Kind::Clip: {
          const std::vector<float>& s = v.clip->samples;
          const double last = static_cast<double>(s.size() - 1);
          for (int k = 0; k < n; ++k) {
            // The rest of the block keeps the zeros filled in above.
            if (v.clipPos > last) {
              alive = false;
              break;
            }
            const size_t j = static_cast<size_t>(v.clipPos);
            const float f = static_cast<float>(v.clipPos - static_cast<double>(j));
            // Position 2.25 gives s[2] plus a quarter of the way to s[3]; the last sample has no
            // follower and is held.
            const float b = j + 1 < s.size() ? s[j + 1] : s[j];
            float x = s[j] + (b - s[j]) * f;
            if (v.lpCoef < 1.0f) {
              for (int st = 0; st < 2; ++st) x = v.lp[st] += (x - v.lp[st]) * v.lpCoef;
            }
            mono[k] = x;
            v.clipPos += v.clipStep;
          }
          break;
        }
        case Kind::None:
          break;
      }
      // Gain, pan and the buses ramp linearly across the block.
      const float g0 = v.gain, g1 = v.targetGain;
      const float p0 = v.pan, p1 = v.targetPan;
      const float m0 = busFrom[0] * busFrom[v.bus], m1 = busTo[0] * busTo[v.bus];
      // Equal-power pan, worked out once when the voice stands still in the field.
      const auto lados = [](float pan, float& left, float& right) {
        // Maps pan -1..1 to 0..pi/2. At the centre both sides get 1.414 * cos(pi/4) = 1, and the
        // cap holds the nearer side there, so panning only lowers the farther one.
        const float angle = (pan + 1.0f) * 0.5f * kHalfPi;
        left = std::min(1.0f, 1.41421356f * std::cos(angle));
        right = std::min(1.0f, 1.41421356f * std::sin(angle));
      };
      float left = 1.0f, right = 1.0f;
      if (p0 == p1) lados(p1, left, right);
      for (int k = 0; k < n; ++k) {
        // Runs from 1/n to exactly 1, so the last frame lands on the target and the next block
        // carries on without a step.
        const float t = (static_cast<float>(k) + 1.0f) / static_cast<float>(n);
        if (p0 != p1) lados(p0 + (p1 - p0) * t, left, right);
        float level = (g0 + (g1 - g0) * t) * (m0 + (m1 - m0) * t);
        if (v.fadeStep > 0.0f) {
          v.fade -= v.fadeStep;
          if (v.fade <= 0.0f) {
            v.fade = 0.0f;
            // The loop still runs on: fade stays at 0, the remaining frames add silence, and End
            // waits until the block is mixed.
            alive = false;
          }
          level *= v.fade;
        }
        out[2 * k] += mono[k] * level * left;
        out[2 * k + 1] += mono[k] * level * right;
      }
      v.gain = g1;
      v.pan = p1;
      if (!alive) End(i);
    }
    // A gentle limiter on the sum: loud moments bend instead of clipping.
    for (int k = 0; k < 2 * n; ++k) {
      const float x = out[k];
      // Levels below 0.8 pass unchanged; the excess above bends towards 1. An input of 1.0 gives
      // 0.8 + 0.2 * tanh(1), about 0.952. The curve joins without a kink because 0.2 * 5 = 1.
      const float y = std::fabs(x) < 0.8f ? x : std::copysign(0.8f + 0.2f * std::tanh((std::fabs(x) - 0.8f) * 5.0f), x);
      out[k] = y;
      peak = std::max(peak, std::fabs(y));
    }
  }
  // Measured after the limiter, and 0 when no frames were asked for.
  lastPeak_ = peak;
}
