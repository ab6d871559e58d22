#pragma once

#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "vehicle/JXSuperficie.h"

class JXControlador;
class JXManagerPista;
class JXParticula;
class JXTiempos;
class WheelCollider;

// The player car's wheel grip by surface. Every frame, for each grounded
// wheel, it looks the ground's physics material up in the track's surface
// table and scales the wheel's sideways grip, shakes its mount by the
// surface's bumpiness, applies the controller's brake torque and counts the
// dirt; with all four wheels on surfaces that are not track the lap is
// invalidated.
class JXSuperficies : public Component {
 public:
  static constexpr float kAlturaSaltos = 0.025f;   // lift per unit of bumpiness at full effect, metres
  static constexpr float kVelocidadSaltos = 60.0f;  // speed (game unit) of full bump effect

  JXTiempos* tiempos = nullptr;       // lap timing, told when the car is off track
  JXParticula* tierra = nullptr;      // the car's dirt emitter; may be absent
  JXControlador* auto_ = nullptr;     // the car's controller
  JXManagerPista* manager = nullptr;  // the track manager
  WheelCollider* ruedaDD = nullptr;   // physics wheel, front right
  WheelCollider* ruedaDI = nullptr;   // physics wheel, front left
  WheelCollider* ruedaTD = nullptr;   // physics wheel, rear right
  WheelCollider* ruedaTI = nullptr;   // physics wheel, rear left
  float gRuedaDD = 0.0f;              // sideways stiffness at start, front right
  float gRuedaDI = 0.0f;              // sideways stiffness at start, front left
  float gRuedaTD = 0.0f;              // sideways stiffness at start, rear right
  float gRuedaTI = 0.0f;              // sideways stiffness at start, rear left
  float pRuedaDD = 0.0f;              // mount height (local y) at start, front right, metres
  float pRuedaDI = 0.0f;              // mount height at start, front left
  float pRuedaTD = 0.0f;              // mount height at start, rear right
  float pRuedaTI = 0.0f;              // mount height at start, rear left
  std::vector<JXSuperficie> superficies;  // the track's surface table
  int particulasEnTierra = 0;         // wheels on dirt-throwing surfaces this frame
  Color colorTierra;                  // dirt colour for the emitter

  // The first row whose name + " (Instance)" is the material name; the
  // fallback row "NOVOR" (off track) when none is.
  static JXSuperficie getSuperficieXNombre(const std::vector<JXSuperficie>& tabla, std::string_view material);
  JXSuperficie getSuperficieXNombre(std::string_view material) const { return getSuperficieXNombre(superficies, material); }
  // The row a material falls back to.
  static JXSuperficie Novor();
  // The table's own first matching row, or the fallback given.
  static const JXSuperficie* FilaDe(const std::vector<JXSuperficie>& tabla, std::string_view material,
                                    const JXSuperficie* respaldo);

  void Start() override;
  void Update() override;

 private:
  // One wheel's frame; true when it touches the ground (and its row in fila).
  bool Rueda(WheelCollider* rueda, float g, float p, float freno, const JXSuperficie*& fila);
  // Rows looked up by material name, cached so a frame compares no strings.
  struct Cache {
    const void* material = nullptr;  // physics material of the last ground
    const JXSuperficie* fila = nullptr;
  };
  const JXSuperficie* Buscar(const void* material, std::string_view nombre, Cache& cache);
  Cache cache_[4];
  JXSuperficie novor_;
};
