#pragma once

#include "platform/Component.h"

class GameObject;
class IAIdentidad;
class JXPosicion;
class VORIAv2;

// The lap sensor of an AI car, on its child "Sensor": turns the markers the
// car crosses into path-follower commands, lap-fraction reports and its own
// lap and sector times, reported through the car's identity.
class IASensor : public Component {
 public:
  static constexpr float kSinTiempo = 1e13f;  // "no time yet", seconds

  VORIAv2* Auto = nullptr;            // the car's path follower
  IAIdentidad* Identidad = nullptr;   // the car's identity
  JXPosicion* posiciones = nullptr;   // the track position tracker on the car's root
  int vueltas = 0;                    // line crossings counted; 0 at a pit exit, -1 after a return to the box
  float mejorTiempo = kSinTiempo;     // best lap, seconds
  float ultimoTiempo = kSinTiempo;    // last lap, seconds
  float time = 0.0f;                  // seconds since the last start/finish line
  bool sectorDesdeLinea = false;      // a sector line was crossed since the last lap counted

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(Collider& otro) override;

  // New session: the count and times go back to their start; the clock runs on.
  void RutinaStart();
  void SetVueltas(int vueltasX) { vueltas = vueltasX; }

  // What crossing an object does (the trigger's body, public for tests).
  void Cruzar(GameObject& marcador);
  void VueltaTiempo();
  void VueltaSec(int sector);
};
