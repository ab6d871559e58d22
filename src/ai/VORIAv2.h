#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"
#include "race/TipoSesion.h"

class IASensor;
class IAVelocidad;
class JXManagerPista;
class JXSemaforo;
class ManagerSesionORLU;
class Transform;
class VORIAManager;

// The driver of an AI car. Follows the racing line "Fastline" or the pit
// path "Boxes" node by node (advancing when its sensor reports the node it
// aims at), takes throttle and brake from the next speed marker, steers at
// the node shifted by the traffic dodge, counts the stint's laps, pits after
// them, waits in the box and returns a car that stood still too long to it.
// It applies no force itself: it commands the car's VORIAManager.
class VORIAv2 : public Component {
 public:
  static constexpr float kSinMarcador = 1000.0f;       // distanciaCheck when no speed marker lies ahead
  static constexpr float kNuncaSalir = 1e11f;          // box time in a heat or final: in effect never
  static constexpr float kTiempoDetenido = 15.0f;      // seconds stopped before the car goes back to its box
  static constexpr float kVelocidadDetenido = 5.0f;    // below this speed (game unit) the car counts as stopped
  static constexpr float kEsquiveLateral = -2.5f;      // metres of aim shift per unit of dodge, along the node's right
  static constexpr float kDistanciaDeslizar = 20.0f;   // metres from the node where the aim starts sliding to the next

  std::vector<Transform*> nodes;             // nodes of the current path, in order
  int currentNode = 0;                       // index in nodes of the node the car heads for
  Transform* camino = nullptr;               // current path container ("Fastline" or "Boxes")
  VORIAManager* manager = nullptr;           // the car's dynamics, on the same object
  Transform* proximoWPVelocidad = nullptr;   // the next speed marker; null when none lies ahead
  int nodoWPVelocidad = -1;                  // its index in nodes; -1 when none
  float distanciaCheck = kSinMarcador;       // horizontal metres to the next speed marker; kSinMarcador: none ahead
  float velocidadTeorica = 0.0f;             // speed not to exceed at the next speed marker, game unit
  bool EstaEnBoxes = false;                  // parked in the pit box
  bool EstaEnPitlane = false;                // on the pit path
  bool EntrarABoxes = false;                 // take the pit entry at the next entry marker
  Transform* pathBoxes = nullptr;            // the "Boxes" path container
  Transform* pathPista = nullptr;            // the "Fastline" path container
  Vector3 posicionBoxes;                     // position of the car's pit box, world
  Quaternion rotacionBoxes;                  // orientation of the car's pit box, world
  float timerBoxes = 0.0f;                   // seconds parked in the box
  float tiempoParaSalirDeBoxes = 0.0f;       // seconds to stay parked before leaving
  int vueltasDadas = 0;                      // line crossings in the current stint
  int vueltasPermitidas = 0;                 // crossings allowed in the stint before pitting
  bool engrillado = false;                   // the session starts from the grid (heat or final)
  TipoSesion tipoSesion = TipoSesion::Practica;  // current session
  JXSemaforo* semaforo = nullptr;            // the start lights
  JXManagerPista* managerPista = nullptr;    // the track manager
  ManagerSesionORLU* managerSesion = nullptr;  // the session sequencer
  IASensor* sensor = nullptr;                // the lap sensor on the child "Sensor"
  float timerDetenido = 0.0f;                // seconds counted as stopped
  float esquiveTemporario = 0.0f;            // lateral dodge value, written every frame by the manager
  float esquiveFrenajeTemporario = 0.0f;     // extra brake for traffic, 0..1, written every frame by the manager

  // Restarts the car for the session (after the track manager spawned the whole field).
  void Start() override;
  // Throttle and brake, steering, box timer, stuck check.
  void Update() override;
  // The speed-marker search.
  void FixedUpdate() override;

  // Called by the track manager and the sensor.
  void RutinaStart();
  void SetearPosicionBoxes(const Vector3& position, const Quaternion& rotation);
  void PasarDeCheck(int IDTemp, bool esFastline);
  void EntroABoxes(int IDNext, int IDActual);
  void SalioDeBoxes(int IDNext);
  void TocoLinea(int IDNext);
  void GuardarAuto();
  void PonerLimitador();
  void SacarLimitador();
  void SetEsquive(float esquiveX, float esquiveFrenoX);

  // The steps of the start routine and of every frame, public for tests.
  void SetearSesion();
  void IniciarPaths();
  void Inicio();
  void NuevoPath(Transform* path);
  void Movimiento();
  void PotenciaYFrenos(bool limitado);
  void CheckWaypointVelocidad();
  void BuscarVelocidadMasCercana(int desde);
  void Direccionar();
  void CheckeoBoxes(float dt);
  void CheckeoSiEstaDetenido(float dt);
  void MeterAuto();
  void DefinirLimitador();
  void MultiplicadorMotorRandom();

  // Braking distance for the speed, with the car's factors and difficulty.
  float DistanciaFrenado(float v) const;
  bool EnCarrera() const { return EnGrilla(tipoSesion); }

 private:
  void Frenado();  // held: brake 1, throttle 0
  bool CarreraLargada() const;
  bool LargadaMovimiento() const;

  std::vector<IAVelocidad*> velocidades_;  // the speed marker of each node of the current path, or null
};
