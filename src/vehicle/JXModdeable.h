#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "vehicle/AutoModdeable.h"

class JXControlador;
class JXSonido;
class Rigidbody;
class Transform;
class WheelCollider;

// The rig setup of the player's car, on child 0 of the player car template:
// reads the car's definition ("Json/Auto/Jugador/" + name) and turns the
// generic car into that model — mass and drag, gearbox, power and wings on
// the controller, centre of mass, engine sound, driver, cameras, body box,
// sensor, body shell and wheels. The whole definition is checked before any
// of it is applied: a definition that fails is one log line and the car
// keeps its template values.
class JXModdeable : public Component {
 public:
  static constexpr const char* kRuta = "Json/Auto/Jugador/";
  static constexpr const char* kRutaModelos = "Prefabs/Modelos/";

  Rigidbody* rigidbody = nullptr;         // the car's rigid body
  JXControlador* controlador = nullptr;   // the car's controller
  JXSonido* sonidos = nullptr;            // engine sound
  Transform* CoM = nullptr;               // centre-of-mass marker
  Transform* piloto = nullptr;            // driver figure node
  Transform* camaraAfuera = nullptr;      // chase camera
  Transform* camaraCockpit = nullptr;     // cockpit camera
  Transform* camaraCapo = nullptr;        // bonnet camera
  Transform* camaraReversa = nullptr;     // rear-view camera
  Transform* colliderAuto = nullptr;      // body box node (a unit box: its scale is its size)
  Transform* sensor = nullptr;            // lap sensor node ("Sensor")
  Transform* carcasa = nullptr;           // body-shell holder
  WheelCollider* ruedaDD = nullptr;       // physics wheel, front right
  WheelCollider* ruedaDI = nullptr;       // physics wheel, front left
  WheelCollider* ruedaTD = nullptr;       // physics wheel, rear right
  WheelCollider* ruedaTI = nullptr;       // physics wheel, rear left
  std::shared_ptr<AutoModdeable> auto_;   // the definition read, kept for the car's life

  // Loads the definition and applies it; false (with one log line) when the
  // definition is missing, malformed or incomplete or its shell is missing,
  // and the car is left as it was.
  bool ColectarDatos(const std::string& nombreAuto);
  // Applies the stored definition to the car; false as above.
  bool AsignarDatos();

  // Why a definition cannot be applied (a missing or short field, a gearbox
  // out of order, a non-positive torque or tank); empty when it can. The
  // content check runs the same test on every shipped definition.
  static std::string Validar(const AutoModdeable& a);
  // Reads a definition text: every key must be present (wings included)
  // and the values must pass Validar. Empty when it can be applied.
  static std::string Leer(std::string_view texto, AutoModdeable& out);
};
