#pragma once

#include <string>

#include "platform/Color.h"

// One row of a track's surface table: how the ground of one physics material
// treats a wheel.
class JXSuperficie {
 public:
  std::string nombre;                      // physics material name of the ground
  float grip = 1.0f;                       // multiplier of the wheel's sideways stiffness (1 = unchanged)
  float resistencia = 0.0f;                // rolling resistance; kept with the row, no effect on the car
  float saltos = 0.0f;                     // bumpiness: random wheel lift up to saltos x 0.025 m at speed 60
  bool particulas = false;                 // wheels on this surface throw dirt
  Color colorParticulas = Color::black();  // dirt colour
  bool valido = false;                     // counts as track (false: off track)

  JXSuperficie() = default;
  JXSuperficie(std::string nombreX, float gripX, float resistenciaX, float saltosX, bool particulasX, Color colorX);

  const std::string& getNombre() const { return nombre; }
  float getGrip() const { return grip; }
  float getResistencia() const { return resistencia; }
  float getSaltos() const { return saltos; }
  bool getParticulas() const { return particulas; }
  const Color& getColorParticulas() const { return colorParticulas; }
  bool esInvalida() const { return !valido; }
};
