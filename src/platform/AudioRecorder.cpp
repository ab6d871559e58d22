/*
 * Turns each overridden backend call into an entry appended to one list, in call order, which
 * Contar and Ultima then search. Entries copy their paths and names, so they remain readable after
 * the instance is destroyed. Listener moves are not recorded.
 */
#include "platform/AudioRecorder.h"

#include <memory>

#include "platform/Audio.h"
#include "platform/AudioBus.h"
#include "platform/AudioEventInstance.h"

// The reference is taken before ownership moves to Audio, and is usable only while Audio keeps
// this backend.
AudioRecorder& AudioRecorder::Install() {
  auto owned = std::make_unique<AudioRecorder>();
  AudioRecorder& ref = *owned;
  ref.entradas_.reserve(256);
  Audio::SetBackend(std::move(owned));
  return ref;
}

int AudioRecorder::Contar(Tipo tipo, std::string_view ruta) const {
  int n = 0;
  // An empty ruta matches every path, so Contar(Tipo::Inicio) counts the starts of all events.
  for (const Entrada& e : entradas_)
    if (e.tipo == tipo && (ruta.empty() || e.ruta == ruta)) ++n;
  return n;
}

const AudioRecorder::Entrada* AudioRecorder::Ultima(Tipo tipo, std::string_view ruta, std::string_view nombre) const {
  // Searches from the newest entry back. The pointer refers into the vector, so recording another
  // call or Limpiar can invalidate it; copy the entry if it must last.
  for (auto it = entradas_.rbegin(); it != entradas_.rend(); ++it)
    if (it->tipo == tipo && (ruta.empty() || it->ruta == ruta) && (nombre.empty() || it->nombre == nombre)) return &*it;
  return nullptr;
}

void AudioRecorder::InstanceCreated(const AudioEventInstance& i) { entradas_.push_back({Tipo::Creada, i.path(), {}, 0, {}}); }
void AudioRecorder::InstanceStarted(const AudioEventInstance& i) {
  // Stores the position at the start, so it is known even with registrarMovimientos off.
  entradas_.push_back({Tipo::Inicio, i.path(), {}, 0, i.position()});
}
void AudioRecorder::InstanceStopped(const AudioEventInstance& i, bool fade) {
  entradas_.push_back({Tipo::Fin, i.path(), {}, fade ? 1.0f : 0.0f, {}});
}
void AudioRecorder::InstancePaused(const AudioEventInstance& i, bool paused) {
  entradas_.push_back({paused ? Tipo::Pausa : Tipo::Reanudar, i.path(), {}, 0, {}});
}
void AudioRecorder::InstanceParameter(const AudioEventInstance& i, int index, float value) {
  // For example, setting "rpm" to 0.5 records nombre "rpm" and valor 0.5.
  entradas_.push_back({Tipo::Parametro, i.path(), i.ParameterName(index), value, {}});
}
void AudioRecorder::InstanceMoved(const AudioEventInstance& i) {
  if (registrarMovimientos) entradas_.push_back({Tipo::Movida, i.path(), {}, 0, i.position()});
}
void AudioRecorder::InstanceVolume(const AudioEventInstance& i) {
  entradas_.push_back({Tipo::Volumen, i.path(), {}, i.volume(), {}});
}
void AudioRecorder::InstanceReleased(const AudioEventInstance& i) { entradas_.push_back({Tipo::Liberada, i.path(), {}, 0, {}}); }
void AudioRecorder::OneShot(std::string_view path, const Vector3& position) {
  entradas_.push_back({Tipo::OneShot, std::string(path), {}, 0, position});
}
void AudioRecorder::BusVolume(const AudioBus& b) { entradas_.push_back({Tipo::BusVolumen, b.path(), {}, b.volume(), {}}); }
void AudioRecorder::BusStopAll(const AudioBus& b, bool fade) {
  // With StopAllEvents this entry comes first, followed by a Fin entry for each instance that was
  // playing.
  entradas_.push_back({Tipo::BusStop, b.path(), {}, fade ? 1.0f : 0.0f, {}});
}
