#pragma once

#include <string>

#include "platform/Component.h"

class GameObject;
class Transform;

// The visual parts of a body shell, set where the shell template is built and
// handed to the car's controller by the rig setup. Configuration only.
class JXModObjetos : public Component {
 public:
  Transform* ruedaDD = nullptr;   // visual wheel, front right
  Transform* ruedaDI = nullptr;   // visual wheel, front left
  Transform* ruedaTD = nullptr;   // visual wheel, rear right
  Transform* ruedaTI = nullptr;   // visual wheel, rear left
  Transform* volante = nullptr;   // steering wheel
  GameObject* lucesStop = nullptr;  // brake lights, shown while braking
  Transform* agujaRPM = nullptr;  // rev-counter needle, turns about its z axis
  float agujaMin = 0.0f;          // needle angle at 0 revolutions, degrees
  float agujaMax = 0.0f;          // needle angle at the rev cut, degrees
  std::string sonido;             // engine-sound event path ("event:/autos/...")
};
