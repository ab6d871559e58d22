#pragma once

#include "platform/Component.h"

class GameObject;

// Switches an object between a detailed and a simple model by its distance
// to the active camera, every physics step.
class Camera;

class JXLods : public Component {
 public:
  GameObject* lod0 = nullptr;   // detailed model
  GameObject* lod1 = nullptr;   // simple model
  float Distancia0a1 = 60.0f;   // switch distance, metres
  float Distancia = 0.0f;       // last measured distance, metres
  GameObject* camara = nullptr; // the camera object found last

  void PonerLod(int tipoLod);  // non-zero: simple model; zero: detailed

  void FixedUpdate() override;

 private:
  Camera* camara_ = nullptr;  // the camera measured from, while it draws
};
