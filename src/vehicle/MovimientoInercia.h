#pragma once

#include <vector>

#include "platform/Component.h"

class Rigidbody;
class Transform;

// Shifts a pivot node of the car to mimic inertia: fore-aft from the change
// of speed, sideways from the yaw rate, up and down from the rate about the
// world x axis, each clamped and optionally smoothed over a window of steps.
// The node is a pivot whose rest is the origin, so the offset adds to the
// pose of its parent.
class MovimientoInercia : public Component {
 public:
  Transform* objeto = nullptr;  // the pivot node it moves
  Rigidbody* Auto = nullptr;    // the car's rigid body
  float FuerzaFrontal = 0.0f;   // metres per m/s² of acceleration
  float FrontalMin = 0.0f;      // fore-aft clamp, metres
  float FrontalMax = 0.0f;
  float FuerzaLateral = 0.0f;   // gain of the yaw rate (× 0.01), metres per rad/s
  float LateralMin = 0.0f;      // sideways clamp, metres
  float LateralMax = 0.0f;
  float FuerzaVertical = 0.0f;  // gain of the world-x rotation rate (× 0.01)
  float VerticalMin = 0.0f;     // vertical clamp, metres
  float VerticalMax = 0.0f;
  int SmootheoFrontal = 0;      // moving-average window, steps; below 1 none
  int SmootheoLateral = 0;
  int SmootheoVertical = 0;
  float acceleration = 0.0f;    // last change of speed, m/s²
  float lastVelocity = 0.0f;    // last speed, m/s
  // A first-in first-out queue of the last values of a window, kept in a
  // ring so that a physics step allocates nothing.
  struct Cola {
    std::vector<float> valores;  // ring storage, sized to the window on first use
    size_t inicio = 0;           // index of the oldest value
    size_t cantidad = 0;         // values held
    void Agregar(float v, size_t ventana);
    float Promedio() const;
    size_t size() const { return cantidad; }
    bool empty() const { return cantidad == 0; }
  };
  Cola samplesSmoothFront;  // recent fore-aft values, oldest first
  Cola samplesSmoothLat;    // recent sideways values
  Cola samplesSmoothVert;   // recent vertical values

  // Clamp that takes the maximum first and the minimum last.
  static float Limitar(float v, float min, float max);
  // Appends to a window of w values and answers their mean; v itself when w < 1.
  static float Suavizar(Cola& cola, int w, float v);

  void Start() override;
  void FixedUpdate() override;
};
