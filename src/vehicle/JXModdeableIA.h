#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "vehicle/AutoModdeableIA.h"

class JXSonido;
class Rigidbody;
class Transform;
class VORIAManager;
class WheelCollider;

// The rig setup of an AI car, on child 0 of the AI car template: reads the
// car's definition ("Json/Auto/IA/" + name) and turns the generic car into
// that model — mass and drag, gearbox and power handed to VORIAManager,
// centre of mass, driver, collider, sensors, body shell and wheels.
class JXModdeableIA : public Component {
 public:
  static constexpr const char* kRuta = "Json/Auto/IA/";

  Rigidbody* rigidbody = nullptr;        // the car's rigid body
  VORIAManager* manager = nullptr;       // the car's dynamics
  Transform* CoM = nullptr;              // centre-of-mass marker
  Transform* piloto = nullptr;           // driver figure node
  Transform* colliderAuto = nullptr;     // body collider node
  Transform* sensor = nullptr;           // lap sensor node ("Sensor")
  Transform* carcasa = nullptr;          // body-shell holder
  Transform* sensorDelIzq = nullptr;     // side sensor, front left
  Transform* sensorTraIzq = nullptr;     // side sensor, rear left
  Transform* sensorDelDer = nullptr;     // side sensor, front right
  Transform* sensorTraDer = nullptr;     // side sensor, rear right
  WheelCollider* ruedaDD = nullptr;      // physics wheel, front right
  WheelCollider* ruedaDI = nullptr;      // physics wheel, front left
  WheelCollider* ruedaTD = nullptr;      // physics wheel, rear right
  WheelCollider* ruedaTI = nullptr;      // physics wheel, rear left
  JXSonido* sonidos = nullptr;           // engine sound
  std::shared_ptr<AutoModdeableIA> auto_;  // the definition read, kept for the car's life

  // Loads the definition and applies it; false (with one log line) when the
  // definition or the body shell is missing, and the car is left as it was.
  bool ColectarDatos(const std::string& nombreAuto);
  // Applies the stored definition to the car.
  bool AsignarDatos();
};
