/*
 * Keeps a table tying each event instance to the mixer voice that plays it, and turns the
 * backend's callbacks into calls on that voice. InstanceStarted takes a voice, chooses engine, cue
 * or clip from the path and adds the entry. The later callbacks look the entry up and do nothing
 * when there is none, as after a stop or when no voice was free. One-shots get no entry, so their
 * level and pan stay as first computed.
 */
#include "platform/MixerAudio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Audio.h"
#include "platform/AudioBus.h"
#include "platform/AudioEventInstance.h"
#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/WavFile.h"

namespace {
constexpr std::string_view kAutos = "event:/autos/";
constexpr std::string_view kRadio = "event:/spotter/";
constexpr std::string_view kCambio = "/cambio";
constexpr float kCerca = 6.0f;    // metres heard at full level
constexpr float kCaida = 14.0f;   // metres over which the level falls to a quarter past kCerca
// Applied to every sound outside the radio path, plain clips included.
constexpr float kNivelAutos = 0.5f;  // engines and gear cues under the radio, so the engineer is heard

// "event:/autos/<shell>" with nothing after the shell's name.
bool EsMotor(std::string_view path) {
  return path.starts_with(kAutos) && path.size() > kAutos.size() &&
         path.find('/', kAutos.size()) == std::string_view::npos;
}
bool EsCambio(std::string_view path) { return path.starts_with(kAutos) && path.ends_with(kCambio); }
}  // namespace

MixerAudio::MixerAudio(int sampleRate) : mixer_(sampleRate) {
  playing_.reserve(SoftwareMixer::kMaxVoices);
  // Decode every clip now: playing one mid-race must not touch the disk.
  namespace fs = std::filesystem;
  const fs::path raiz = fs::path(Resources::resourcesFolder()) / "Sonidos";
  std::error_code ec;
  // Without the folder the clip table stays empty; engines and gear cues still play, since they
  // need no clip.
  if (!fs::is_directory(raiz, ec)) return;
  // The error_code forms don't throw: an error while advancing ends the walk and keeps the clips
  // loaded so far.
  for (auto it = fs::recursive_directory_iterator(raiz, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".wav") continue;
    const auto bytes = Files::ReadAll(it->path().string());
    auto clip = std::make_unique<SoundClip>();
    std::string problema;
    if (!bytes || !WavFile::Decode(*bytes, *clip, problema)) {
      Log::Warning("Sonido dañado: " + it->path().string() + (problema.empty() ? "" : " (" + problema + ")"));
      continue;
    }
    // The key is the path below Sonidos without its extension, with forward slashes on every
    // platform: Sonidos/spotter/box.wav becomes "event:/spotter/box".
    std::string clave = "event:/" + fs::relative(it->path(), raiz, ec).replace_extension().generic_string();
    clips_.emplace(std::move(clave), std::move(clip));
  }
}

MixerAudio::~MixerAudio() = default;

// Gives the mixer's bus index, ignoring case, or -1 for an unknown path. Indices 1 and 2 must
// match those InstanceStarted and OneShot pass when they start a voice.
int MixerAudio::BusFor(std::string_view path) {
  std::string lower(path);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "bus:/" || lower == "bus:/master") return 0;
  if (lower == "bus:/autos") return 1;
  if (lower == "bus:/spotter") return 2;
  return -1;
}

// Null when no clip has this path. The pointer lasts as long as the backend, as only the
// constructor adds clips.
const SoundClip* MixerAudio::Clip(std::string_view eventPath) const {
  auto it = clips_.find(eventPath);
  return it == clips_.end() ? nullptr : it->second.get();
}

MixerAudio::Playing* MixerAudio::Find(int instanceId) {
  for (Playing& p : playing_)
    if (p.instanceId == instanceId) return &p;
  return nullptr;
}

// Fills the gap with the last entry, so order is not kept and a pointer from Find must not be used
// afterwards. Callers stop the voice first for that reason.
void MixerAudio::Forget(int instanceId) {
  for (size_t k = 0; k < playing_.size(); ++k) {
    if (playing_[k].instanceId != instanceId) continue;
    playing_[k] = playing_.back();
    playing_.pop_back();
    return;
  }
}

// Reads the camera at most once a frame, however many sounds are placed. Once ListenerMoved has
// been called the camera is no longer read; with no camera the last values stay.
void MixerAudio::RefreshListener() {
  if (listenerSet_ || Time::frameCount() == listenerFrame_) return;
  listenerFrame_ = Time::frameCount();
  if (Camera* cam = Camera::Current()) {
    listener_ = cam->transform()->position();
    listenerRight_ = cam->transform()->right();
  }
}

void MixerAudio::ListenerMoved(const Vector3& position, const Vector3& forward) {
  listenerSet_ = true;
  listener_ = position;
  // Right of a forward direction with y up.
  const Vector3 r(forward.z, 0.0f, -forward.x);
  // Forward (0, 0, 1) gives right (1, 0, 0). Looking straight up or down leaves no horizontal
  // part, so world x stands in rather than dividing by zero.
  const float m = r.magnitude();
  listenerRight_ = m > 1e-5f ? r * (1.0f / m) : Vector3(1, 0, 0);
}

void MixerAudio::Spatialise(const Vector3& position, float& gain, float& pan) {
  RefreshListener();
  const Vector3 d = position - listener_;
  const float dist = d.magnitude();
  // Up to 6 m lejos is 0 and the gain 1; at 20 m it is 1 and the gain 1/4; at 34 m it is 2 and the
  // gain 1/9. For pan, a sound 3 m directly to the right gets 1 × 0.5 × 0.8 = 0.4, and from 6 m on
  // 0.8.
  const float lejos = std::max(0.0f, dist - kCerca) / kCaida;
  gain = 1.0f / ((1.0f + lejos) * (1.0f + lejos));
  // Pan narrows close by, so a sound at the listener is centred.
  pan = dist > 1e-3f ? Vector3::Dot(d, listenerRight_) / dist * std::min(1.0f, dist / kCerca) * 0.8f : 0.0f;
}

// Recomputes the level from scratch, so repeated calls do not add up. A car at 20 m with volume 1
// gets 0.25 × 0.5 = 0.125; the radio skips both factors and stays centred.
void MixerAudio::Place(Playing& p, const AudioEventInstance& i) {
  float gain = 1.0f, pan = 0.0f;
  if (!p.radio) {
    Spatialise(i.position(), gain, pan);
    gain *= kNivelAutos;
  }
  mixer_.SetGainPan(p.voice, gain * std::clamp(i.volume(), 0.0f, 1.0f), pan);
}

void MixerAudio::InstanceStarted(const AudioEventInstance& i) {
  if (Playing* viejo = Find(i.id())) {  // restarted: the old sound ends
    mixer_.Stop(viejo->voice, 0.0f);
    Forget(i.id());
  }
  const std::string_view path = i.path();
  const int voice = mixer_.AcquireVoice();
  if (voice < 0) return;  // every voice busy: this sound is not heard
  Playing p;
  p.instanceId = i.id();
  p.voice = voice;
  p.radio = path.starts_with(kRadio);
  const int bus = p.radio ? 2 : 1;
  if (EsMotor(path)) {
    // The multiplier is odd, so the wrapped 32-bit product differs for each value of the counter.
    mixer_.StartEngine(voice, EngineSynth::ProfileFor(path), bus, seed_++ * 2654435761u);
    for (int k = 0; k < i.parameterCount(); ++k) InstanceParameter(i, k, i.GetParameterByIndex(k));
  } else if (EsCambio(path)) {
    // Cuts the prefix and suffix away: "event:/autos/gt/cambio" leaves "gt".
    const std::string_view nombre = path.substr(kAutos.size(), path.size() - kAutos.size() - kCambio.size());
    mixer_.StartCue(voice, nombre, bus, 1.0f, 0.0f, seed_++);
  } else if (const SoundClip* c = Clip(path)) {
    mixer_.StartClip(voice, c, bus, 1.0f, 0.0f);
  } else {
    mixer_.Stop(voice, 0.0f);  // nothing to play: give the voice back
    return;
  }
  playing_.push_back(p);
  // Clips and cues were started at full level and centred; this gives the voice its real level and
  // pan.
  Place(playing_.back(), i);
  Playing& q = playing_.back();
  if (EsMotor(path)) mixer_.SetEngine(voice, q.rpm, q.throttle);
}

// The entry goes at once, even when the voice is still fading. Later moves and volume changes no
// longer reach that voice, and a restart does not cut its tail through this table.
void MixerAudio::InstanceStopped(const AudioEventInstance& i, bool fade) {
  if (Playing* p = Find(i.id())) {
    mixer_.Stop(p->voice, fade ? kFadeSeconds : 0.0f);
    Forget(i.id());
  }
}

void MixerAudio::InstancePaused(const AudioEventInstance& i, bool paused) {
  if (Playing* p = Find(i.id())) mixer_.SetPaused(p->voice, paused);
}

void MixerAudio::InstanceParameter(const AudioEventInstance& i, int index, float value) {
  Playing* p = Find(i.id());
  if (!p || index < 0) return;
  // Names are compared once per parameter slot; after that the index decides.
  if (p->rpmIndex < 0 && index != p->throttleIndex && i.ParameterName(index) == "RPM") p->rpmIndex = index;
  if (p->throttleIndex < 0 && index != p->rpmIndex && i.ParameterName(index) == "Acelerador") p->throttleIndex = index;
  // A slot recognised just above takes its value in the same call. Both values are sent together,
  // so a change of one repeats the last known value of the other.
  if (index == p->rpmIndex) p->rpm = value;
  else if (index == p->throttleIndex) p->throttle = value;
  else return;
  mixer_.SetEngine(p->voice, p->rpm, p->throttle);
}

void MixerAudio::InstanceMoved(const AudioEventInstance& i) {
  if (Playing* p = Find(i.id())) Place(*p, i);
}

void MixerAudio::InstanceVolume(const AudioEventInstance& i) {
  if (Playing* p = Find(i.id())) Place(*p, i);
}

// An instance already stopped has no entry left, so releasing it does not disturb a fade in
// progress.
void MixerAudio::InstanceReleased(const AudioEventInstance& i) {
  if (Playing* p = Find(i.id())) {
    mixer_.Stop(p->voice, kFadeSeconds);
    Forget(i.id());
  }
}

// The voice is taken only once there is something to play, so none has to be given back. An engine
// path starts no synthesiser here; it is looked up as a clip like any other path.
void MixerAudio::OneShot(std::string_view path, const Vector3& position) {
  const bool radio = path.starts_with(kRadio);
  float gain = 1.0f, pan = 0.0f;
  if (!radio) {
    Spatialise(position, gain, pan);
    gain *= kNivelAutos;
  }
  const int bus = radio ? 2 : 1;
  if (EsCambio(path)) {
    const int voice = mixer_.AcquireVoice();
    const std::string_view nombre = path.substr(kAutos.size(), path.size() - kAutos.size() - kCambio.size());
    if (voice >= 0) mixer_.StartCue(voice, nombre, bus, gain, pan, seed_++);
  } else if (const SoundClip* c = Clip(path)) {
    const int voice = mixer_.AcquireVoice();
    if (voice >= 0) mixer_.StartClip(voice, c, bus, gain, pan);
  }
}

void MixerAudio::BusVolume(const AudioBus& b) {
  const int bus = BusFor(b.path());
  // A bus the mixer does not have is ignored.
  if (bus >= 0) mixer_.SetBusVolume(bus, b.volume());
}

void MixerAudio::BusStopAll(const AudioBus& b, bool fade) {
  // The master bus also ends the one-shots, which have no instance; the
  // instances of any bus are stopped one by one right after this call
  // (InstanceStopped), so a sub-bus needs nothing here.
  if (BusFor(b.path()) != 0) return;
  mixer_.StopAll(fade ? kFadeSeconds : 0.0f);
  // With the table empty, the InstanceStopped calls that follow find nothing and leave the fade
  // just begun alone.
  playing_.clear();
}
