#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

class GameObject;
class IADetector;
class IADetectorV3;
class JXSonido;
class Rigidbody;
class Transform;
class VORIAAdelantamiento;
class VORIAv2;
class WheelCollider;

// The "vehicle" half of an AI car: turns the path follower's steering,
// throttle and brake into wheel angles and torques, enforces the pit-lane
// limiter, works out speed, revolutions and gear for the engine sound, lights
// the brake lights, moves the visual wheels and hands the traffic detectors'
// verdict back to the follower as a dodge value and an extra brake. Speeds in
// the game's speed unit (|v| × 3.6 × 0.65).
class VORIAManager : public Component {
 public:
  static constexpr float kLimitadorApagado = 100000.0f;  // limiter speed that means "off"
  static constexpr float kFactorVelocidad = 3.6f * 0.65f;  // m/s to the game's speed unit
  static constexpr float kEsquiveDetector = -1.7f;       // dodge per unit of side-by-side coefficient

  VORIAv2* iaManejador = nullptr;                 // the car's path follower; receives the dodge values
  VORIAAdelantamiento* iaAdelantamiento = nullptr;  // the car's overtaking-side holder; not consulted here
  float debugAcelerador = 0.0f;                   // throttle last applied, 0..1 (0 while the limiter cuts)
  float debugFreno = 0.0f;                        // brake last applied, 0..1 (1 while the limiter brakes)
  float debugDireccion = 0.0f;                    // steering last applied, -1..1
  float IAFreno = 1.0f;                           // braking factor of the car (definition's frenoIA)
  float IAGrip = 1.0f;                            // cornering factor of the car (definition's gripIA)
  float maxAnguloDirec = 0.0f;                    // front-wheel steer angle at full lock, degrees
  WheelCollider* ruedaDD = nullptr;               // physics wheel, front right
  WheelCollider* ruedaDI = nullptr;               // physics wheel, front left
  WheelCollider* ruedaTD = nullptr;               // physics wheel, rear right
  WheelCollider* ruedaTI = nullptr;               // physics wheel, rear left
  Transform* ruedaObjDD = nullptr;                // visual wheel of the body shell, front right
  Transform* ruedaObjDI = nullptr;                // visual wheel, front left
  Transform* ruedaObjTD = nullptr;                // visual wheel, rear right
  Transform* ruedaObjTI = nullptr;                // visual wheel, rear left
  bool traccionDelantera = false;                 // true: front wheels driven; false: rear
  float maxTorque = 0.0f;                         // motor torque per driven wheel at full throttle, N·m
  float limitadorBoxes = 60.0f;                   // pit-lane limiter speed, game speed unit
  int velocidadMaxima = 0;                        // speed at which the top gear reaches the rev cut
  int cantidadCambios = 0;                        // number of forward gears N
  std::vector<int> velocidadCambios;              // entry i: speed at which gear i+1 reaches the rev cut
  int cambioUpRPM = 0;                            // shift up above these revolutions
  int cambioDownRPM = 0;                          // shift down below these revolutions
  int corteRPM = 0;                               // rev cut
  int minimasRPM = 0;                             // idle revolutions
  GameObject* stoplights = nullptr;               // brake-light object, shown while braking
  Transform* CoM = nullptr;                       // centre-of-mass marker, placed by the rig
  float nivelMotor = 1.0f;                        // per-car engine level, drawn once in [0.97, 1]
  float multiplicadorMotor = 1.0f;                // per-lap engine factor in [0.9, 1], drawn by the follower
  float dificultad = 90.0f;                       // AI difficulty, percent (100: definition factors unchanged)
  float maxFreno = 0.0f;                          // total brake torque at full brake, N·m
  float distFrenoDelantero = 0.5f;                // front brake share, 0..1
  IADetector* detectorFrontal = nullptr;          // forward ray, centre
  IADetector* detectorFrontalIzquierdo = nullptr;  // forward ray, left
  IADetector* detectorFrontalDerecho = nullptr;   // forward ray, right
  IADetector* detectorLatIzq = nullptr;           // side detector, left (only its presence matters)
  IADetector* detectorLatDer = nullptr;           // side detector, right
  IADetector* detectorLatFIzq = nullptr;          // side detector, front left
  IADetector* detectorLatFDer = nullptr;          // side detector, front right
  IADetectorV3* detectorV3 = nullptr;             // side-by-side detector
  JXSonido* Sonido = nullptr;                     // engine sound of this car
  Rigidbody* rbAuto = nullptr;                    // the car's rigid body
  float limitadorActivo = kLimitadorApagado;      // current limiter speed; kLimitadorApagado: off
  float velocidad = 0.0f;                         // current speed, game speed unit, >= 0
  int RPM = 0;                                    // current revolutions
  int CambioActual = 1;                           // current gear, 1..N
  float cooldownCambios = 0.0f;                   // seconds since the last gear change
  std::string rutaSonido;                         // engine-sound event path handed over by the rig

  // Body, engine level, difficulty and first gear.
  void Awake() override;
  // Copies the centre of mass the rig placed into the body (the rig runs after Awake).
  void Start() override;
  // Speed, visual wheels, brake lights, revolutions, gears.
  void Update() override;

  // The rig's three setting operations, in the order it calls them.
  void SetearDatosCaja(int cantX, const std::vector<int>& veloX, int upX, int downX, int corteX, int minimasX,
                       int velMaxX);
  void SetearDatosPotencia(bool tracDel, int potenciaX, int torqueFrenoX, float repartoFX, float gripIAx,
                           float frenoIAx);
  void SetearObjetos(Transform* ruedXDD, Transform* ruedXDI, Transform* ruedXTD, Transform* ruedXTI,
                     GameObject* lucesStopX, const std::string& rutaSonidoX);

  // The follower's commands, once per frame each: brake, throttle, steering.
  void Direccionar(float direcX);
  void Acelerar(float acelX);
  void Frenar(float frenX);
  void PararElAuto();

  // The per-frame steps.
  void CalcularVelocidad();
  void MoverRuedas();
  void PrenderStoplight();
  void SyncRPM();
  void SyncCambios(float dt);
  // Hands the detectors' dodge value and extra brake to the follower.
  void DevolverTrafico();

  float getVelocidad() const { return velocidad; }
  float getIAGrip() const { return IAGrip; }
  float getIAFreno() const { return IAFreno; }
  float getIAGripConDificultad() const { return IAGrip + (dificultad / 100.0f - 1.0f) * 0.7f; }
  float getIAFrenoConDificultad() const { return IAFreno + (dificultad / 100.0f - 1.0f) * (-0.3f); }
  float getDificultad() const { return dificultad; }
  float getAcelerador() const;
  int getRPM() const { return RPM; }
  void LimitadorON() { limitadorActivo = limitadorBoxes; }
  void LimitadorOFF() { limitadorActivo = kLimitadorApagado; }
  void SetearMultiplicadorMotor(float m) { multiplicadorMotor = m; }
};
