#pragma once

#include "platform/Vector3.h"

// One wing of the player's car, as the rig hands it to the controller.
class Aleron {
 public:
  Vector3 Ubicacion;     // wing position in the car's local frame, metres
  float Fuerza = 0.0f;   // wing force at full speed, newtons

  Aleron() = default;
  Aleron(const Vector3& ubicacion, float fuerza) : Ubicacion(ubicacion), Fuerza(fuerza) {}

  const Vector3& getUbicacion() const { return Ubicacion; }
  float getFuerza() const { return Fuerza; }
  void SetUbicacion(const Vector3& posicion) { Ubicacion = posicion; }
  void SetFuerza(float fuerza) { Fuerza = fuerza; }
};
