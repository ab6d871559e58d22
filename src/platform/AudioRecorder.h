#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioBackend.h"
#include "platform/Vector3.h"

// A backend that plays nothing and writes down every call, for tests and
// headless runs.
class AudioRecorder : public AudioBackend {
 public:
  enum class Tipo { Creada, Inicio, Fin, Pausa, Reanudar, Parametro, Movida, Volumen, Liberada, OneShot, BusVolumen, BusStop };
  struct Entrada {
    Tipo tipo;
    std::string ruta;    // event or bus path
    std::string nombre;  // parameter name
    float valor = 0.0f;  // parameter value, volume, or 1 for a faded stop
    Vector3 posicion;    // one-shot or instance position
  };

  // Installs a fresh recorder as the backend and returns it (owned by Audio).
  static AudioRecorder& Install();

  const std::vector<Entrada>& entradas() const { return entradas_; }
  int Contar(Tipo tipo, std::string_view ruta = {}) const;
  // The last entry of the kind for the path (and parameter name); null when none.
  const Entrada* Ultima(Tipo tipo, std::string_view ruta = {}, std::string_view nombre = {}) const;
  void Limpiar() { entradas_.clear(); }

  void InstanceCreated(const AudioEventInstance& i) override;
  void InstanceStarted(const AudioEventInstance& i) override;
  void InstanceStopped(const AudioEventInstance& i, bool fade) override;
  void InstancePaused(const AudioEventInstance& i, bool paused) override;
  void InstanceParameter(const AudioEventInstance& i, int index, float value) override;
  void InstanceMoved(const AudioEventInstance& i) override;
  void InstanceVolume(const AudioEventInstance& i) override;
  void InstanceReleased(const AudioEventInstance& i) override;
  void OneShot(std::string_view path, const Vector3& position) override;
  void BusVolume(const AudioBus& b) override;
  void BusStopAll(const AudioBus& b, bool fade) override;

  // Moves are recorded only when asked (they come every frame).
  bool registrarMovimientos = false;

 private:
  std::vector<Entrada> entradas_;
};
