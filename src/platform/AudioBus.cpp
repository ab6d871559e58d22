/*
 * Gives a bus its membership test and its bulk stop. The constructor reduces the bus path to a
 * lower-case event prefix, Contains compares event paths with it, and StopAllEvents applies that
 * test to the live instances.
 */
#include "platform/AudioBus.h"

#include <cctype>

#include "platform/Audio.h"
#include "platform/AudioBackend.h"

namespace {
std::string Minusculas(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
bool EmpiezaCon(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(0, p.size()) == p; }
}  // namespace

AudioBus::AudioBus(std::string path) : path_(std::move(path)) {
  std::string p = Minusculas(path_);
  // "bus:/Musica/" becomes "musica/", then "musica", giving the prefix "event:/musica/". The
  // closing slash keeps "event:/musica2/x" off this bus.
  std::string resto = EmpiezaCon(p, "bus:/") ? p.substr(5) : p;
  while (!resto.empty() && resto.back() == '/') resto.pop_back();
  master_ = resto.empty() || resto == "master";
  if (!master_) prefix_ = "event:/" + resto + "/";
}

void AudioBus::SetVolume(float volume) {
  volume_ = volume;
  if (AudioBackend* b = Audio::backend()) b->BusVolume(*this);
}

bool AudioBus::Contains(std::string_view eventPath) const {
  if (master_) return true;
  if (eventPath.size() < prefix_.size()) return false;
  for (size_t i = 0; i < prefix_.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(eventPath[i])) != prefix_[i]) return false;
  return true;
}

void AudioBus::StopAllEvents(AudioStopMode mode) {
  // The backend hears of the bus stop first; each playing instance then reports its own stop.
  if (AudioBackend* b = Audio::backend()) b->BusStopAll(*this, mode == AudioStopMode::AllowFadeout);
  // Stopping does not create or remove instances, so the list stays put.
  for (AudioEventInstance* i : Audio::instances())
    if (Contains(i->path())) i->Stop(mode);
}
