/*
 * Keeps the global audio state and forwards one-shots and listener moves to a replaceable backend.
 * With no backend set those calls do nothing, while instances and buses can still be created.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <string>

#include "platform/AudioBackend.h"
#include "platform/AudioBus.h"
#include "platform/AudioEventInstance.h"

namespace {
struct Estado {
  std::unique_ptr<AudioBackend> backend;
  // Not owned: Register and Unregister maintain this list, and callers of CreateInstance hold the
  // shared pointers.
  std::vector<AudioEventInstance*> instances;
  std::vector<std::unique_ptr<AudioBus>> buses;
  int nextId = 1;
};
// Never destroyed: event instances held by the last scene's components are
// released when the engine goes away at exit, after function statics.
Estado& E() {
  static auto* e = new Estado();
  return *e;
}
}  // namespace

std::shared_ptr<AudioEventInstance> Audio::CreateInstance(std::string_view eventPath) {
  return std::make_shared<AudioEventInstance>(E().nextId++, std::string(eventPath));
}

void Audio::PlayOneShot(std::string_view eventPath, const Vector3& position) {
  if (AudioBackend* b = E().backend.get()) b->OneShot(eventPath, position);
}

// Creates the bus on first request, so the result is never null. Each bus has its own allocation,
// so earlier pointers survive growth of the vector, but not Reset.
AudioBus* Audio::GetBus(std::string_view busPath) {
  Estado& e = E();
  for (auto& b : e.buses)
    if (b->path() == busPath) return b.get();
  e.buses.push_back(std::make_unique<AudioBus>(std::string(busPath)));
  return e.buses.back().get();
}

void Audio::SetListener(const Vector3& position, const Vector3& forward) {
  if (AudioBackend* b = E().backend.get()) b->ListenerMoved(position, forward);
}

const std::vector<AudioEventInstance*>& Audio::instances() { return E().instances; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) { E().backend = std::move(backend); }
AudioBackend* Audio::backend() { return E().backend.get(); }

// Stops the registered instances and destroys the buses. The backend and the id counter stay, so
// new instances do not reuse ids.
void Audio::Reset() {
  Estado& e = E();
  for (AudioEventInstance* i : e.instances) i->Stop(AudioStopMode::Immediate);
  e.buses.clear();
}

void Audio::Register(AudioEventInstance* i) { E().instances.push_back(i); }

// Removing an instance that is not listed changes nothing.
void Audio::Unregister(AudioEventInstance* i) {
  auto& v = E().instances;
  v.erase(std::remove(v.begin(), v.end(), i), v.end());
}
