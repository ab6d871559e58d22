#pragma once

#include "platform/Component.h"

class BezierPath;
class GameObject;
class IAIdentidad;

// How far round the lap a car is, as a fraction 0..1 from the index of the
// last lap marker it passed; reported to the car's identity, from where it
// reaches the running order of the classification. On every car.
class JXPosicion : public Component {
 public:
  float posicion = 0.0f;             // fraction of the lap covered, 0..1
  IAIdentidad* identidad = nullptr;  // scene setting: the car's identity
  float clockPos = 0.0f;             // not used
  BezierPath* camino = nullptr;      // the centre line, found at start; not otherwise used

  void Start() override;

  // posicion = indiceX / cantidadX clamped to 0..1, then reported. A count
  // of 0 or less reports nothing.
  void TocoPunto(int indiceX, int cantidadX);
  // The same from a marker the sensor entered, by the index it was laid with.
  void TocoMarcador(const GameObject& marcador);
  // The identity's CargarPosIdentidad(posicion).
  void PasarlaAIdentidad();
  float getPosicion() const { return posicion; }

  // The path on the first child of "Centerline" under the object tagged
  // "Pista"; null when the track has none.
  static BezierPath* BuscarCamino();
};
