#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "vehicle/JXSuperficie.h"

class JXManagerPista;
class JXParticula;
class WheelCollider;

// An AI car's dirt: per frame counts the grounded wheels on dirt-throwing
// surfaces and drives the car's emitter. It changes no grip, height or brake.
class JXSuperficiesIA : public Component {
 public:
  WheelCollider* ruedaDD = nullptr;   // physics wheel, front right
  WheelCollider* ruedaDI = nullptr;   // physics wheel, front left
  WheelCollider* ruedaTD = nullptr;   // physics wheel, rear right
  WheelCollider* ruedaTI = nullptr;   // physics wheel, rear left
  JXParticula* tierra = nullptr;      // the car's dirt emitter; may be absent
  std::vector<JXSuperficie> superficies;  // the track's surface table
  JXManagerPista* manager = nullptr;  // the track manager
  int particulasEnTierra = 0;         // wheels on dirt-throwing surfaces this frame
  Color colorTierra;                  // dirt colour for the emitter

  void Start() override;
  void Update() override;

 private:
  struct Cache {
    const void* material = nullptr;
    const JXSuperficie* fila = nullptr;
  };
  Cache cache_[4];
  JXSuperficie novor_;
};
