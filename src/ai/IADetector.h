#pragma once

#include <cstdint>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

class Rigidbody;

// A forward ray of an AI car: reports the car ahead on the ray, how near it
// is (as a proximity 0..1 between two distances) and whether the closing
// speed calls for braking. Speeds here are plain km/h (|v| × 3.6).
class IADetector : public Component {
 public:
  static constexpr float kNada = 1e10f;          // "nothing hit / nothing measured"
  static constexpr float kAlcance = 200.0f;      // ray length, metres
  static constexpr float kCierreMaximo = 60.0f;  // closing speed, km/h, at which the curve is read at 1

  int layerCandidata = 0;                  // physics layer of the cars to detect; the ray's mask is 1 << (this & 31)
  bool detectado = false;                  // a car is in front of the detector
  Rigidbody* rbAuto = nullptr;             // the own car's body; without it no speed difference is measured
  float difVelocidadDetectado = kNada;     // speed of the car hit minus own speed, km/h; kNada: not measured
  float frenoTeorico = 0.0f;               // 1 when the detector asks for braking, else 0
  AnimationCurve curvaFrenoDistancia;      // proximity above which to brake, by closing-speed fraction 0..1
  float distanciaMinPermitida = 0.0f;      // metres; at or below: proximity 1
  float distanciaMaxPermitida = 0.0f;      // metres; at or above: proximity 0
  float distancia = kNada;                 // metres to the car hit; kNada when nothing is hit
  float porcentajeEsquive = 0.0f;          // proximity, 0..1
  // Object configuration: a detector the car carries only to be present (the
  // four side ones, which the dynamics component requires but nobody reads)
  // casts no ray and keeps reporting nothing detected.
  bool soloPresencia = false;

  void Awake() override;
  void Update() override;

  // The two per-frame steps, public so that tests can drive them.
  void PasoRayo();
  void PasoFreno();

  bool ChoqueDetectado() const { return detectado; }
  float DistanciaDetectada() const { return distancia; }
  float EsquivePorcentaje() const { return porcentajeEsquive; }
  float GetFrenoTeorico() const { return frenoTeorico; }

  // Proximity for a hit at a distance: 1 at or below min, 0 at or above max.
  static float Proximidad(float distanciaX, float minX, float maxX);

 private:
  // The last ray's answer and what it was asked with. While the physics query
  // version, the origin, the direction, the mask and the own body are all the
  // same the ray would answer the same (a frame without a physics step), so it
  // is not cast again; speeds and proximity are still worked out every frame.
  struct RayoGuardado {
    bool valido = false;
    uint64_t version = 0;
    Vector3 origen;
    Vector3 direccion;
    int mascara = 0;
    const Rigidbody* propio = nullptr;
    bool golpe = false;
    Rigidbody* cuerpo = nullptr;  // body hit (when golpe)
    float distancia = kNada;      // metres to it, the own body looked through
  };
  RayoGuardado rayo_;
};
