#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/EngineSynth.h"

// Decoded PCM, mono float, immutable once loaded; the mixer only reads it.
struct SoundClip {
  std::vector<float> samples;  // -1..1
  int sampleRate = 0;          // Hz
};

// The sound engine's mixer: a fixed set of voices (engine synthesisers,
// gear-change cues and clips) summed into a stereo float buffer. The game
// thread queues commands; the audio thread drains them at the start of every
// Render and mixes. Render never allocates or blocks; the command queue is a
// single-producer, single-consumer ring.
class SoftwareMixer {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kBuses = 3;  // 0 master, 1 cars, 2 radio

  enum class Kind : uint8_t { None, Engine, Cue, Clip };

  explicit SoftwareMixer(int sampleRate = 48000);

  int sampleRate() const { return sampleRate_; }

  // --- Game thread ---------------------------------------------------------
  // A free voice for a new sound, or -1 when all are playing.
  int AcquireVoice();
  // Starts a looping engine on a voice from AcquireVoice.
  void StartEngine(int voice, const EngineProfile& profile, int bus, uint32_t seed);
  // Starts a one-shot gear cue for the engine sound name.
  void StartCue(int voice, std::string_view soundName, int bus, float gain, float pan, uint32_t seed);
  // Starts a one-shot clip; the clip must outlive the mixer (clips are cached for the run).
  void StartClip(int voice, const SoundClip* clip, int bus, float gain, float pan);
  // Engine parameters: revolutions per minute and throttle 0..1.
  void SetEngine(int voice, float rpm, float throttle);
  // Level 0..1 and stereo position -1 (left) .. 1 (right); ramps over one block.
  void SetGainPan(int voice, float gain, float pan);
  // Pauses or resumes a voice (a paused engine keeps its state).
  void SetPaused(int voice, bool paused);
  // Stops a voice, fading it out over `fadeSeconds` (0: at once).
  void Stop(int voice, float fadeSeconds);
  // Volume of a bus, 0..1 (the master bus scales everything).
  void SetBusVolume(int bus, float volume);
  // Stops every voice, fading out over `fadeSeconds`.
  void StopAll(float fadeSeconds);
  // True while the voice has not ended on the audio side.
  bool Busy(int voice) const;
  // Commands dropped because the queue was full (should stay 0).
  uint32_t droppedCommands() const { return dropped_; }

  // --- Audio thread --------------------------------------------------------
  // Applies queued commands, then writes `frames` interleaved stereo samples.
  void Render(float* stereo, int frames);

  // Peak of the last Render's output, for meters and tests.
  float lastPeak() const { return lastPeak_; }

 private:
  enum class Op : uint8_t { StartEngine, StartCue, StartClip, SetEngine, SetGainPan, SetPaused, Stop, BusVolume, StopAll };
  struct Command {
    Op op;
    uint8_t bus;
    int16_t voice;
    float a, b;              // op arguments (rpm/throttle, gain/pan, fade, volume)
    uint32_t seed;
    const SoundClip* clip;
    EngineProfile profile;   // for StartEngine
    char name[16];           // for StartCue: the engine sound name
  };
  struct Voice {
    Kind kind = Kind::None;
    int bus = 1;
    bool paused = false;
    float gain = 0, targetGain = 0;  // current and target level
    float pan = 0, targetPan = 0;    // current and target position
    float fade = 1, fadeStep = 0;    // fade-out multiplier and its per-sample decrement
    EngineSynth engine;
    GearShiftSynth cue;
    const SoundClip* clip = nullptr;
    double clipPos = 0;              // read position in the clip, samples
    double clipStep = 1;             // clip samples per output sample
    float lp[2] = {};                // smoothing of an upsampled clip: two one-pole stages
    float lpCoef = 1;                // their coefficient (1: no smoothing)
  };

  void Push(const Command& c);
  void Apply(const Command& c);
  void End(int voice);

  int sampleRate_;
  static constexpr uint32_t kQueue = 2048;  // commands, power of two
  std::unique_ptr<Command[]> queue_;
  std::atomic<uint32_t> head_{0}, tail_{0};  // written by the game thread / the audio thread
  uint32_t dropped_ = 0;
  std::atomic<bool> busy_[kMaxVoices];       // game thread sets, audio thread clears when a voice ends
  Voice voices_[kMaxVoices];                 // audio thread only
  float busVolume_[kBuses] = {1, 1, 1};      // audio thread only
  float busTarget_[kBuses] = {1, 1, 1};
  std::vector<float> scratch_;               // one voice's mono block, reserved at construction
  float lastPeak_ = 0;
};
