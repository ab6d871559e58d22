#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vector3.h"
#include "vehicle/Aleron.h"

class GameObject;
class JXManagerPista;
class JXSemaforo;
class JXSonido;
class ManagerSesionORLU;
class Rigidbody;
class Transform;
class WheelCollider;

// The driving model of the player's car. Per physics step it turns the three
// commands (throttle, brake, steering) into motor torque on the driven pair,
// brake torque wanted at each wheel (applied by the surface component while
// the wheel is grounded) and the front steer angle; it burns fuel, enforces
// the pit-lane limiter and holds the car on the grid before a heat or final
// starts. Per frame it works out the gear, the revolutions and the shown
// speed and moves the cosmetic parts. Drive torque does not depend on the
// gear: gears and revolutions only feed the instruments and the sound.
//
// Speeds are in the game's unit: |velocity| m/s × 3.6 × 0.65.
class JXControlador : public Component {
 public:
  static constexpr float kFactorVelocidad = 3.6f * 0.65f;  // m/s to the game's speed unit
  static constexpr float kVelocidadReversa = 5.0f;         // reverse switches only below this
  static constexpr float kVelocidadLargadaMovimiento = 63.5f;  // a rolling start drives itself up to this
  static constexpr float kGiroMaximo = 25.0f;              // front steer angle at full lock, degrees
  static constexpr float kGiroVolante = 100.0f;            // steering-wheel angle at full lock, degrees
  static constexpr float kEsperaCambios = 0.5f;            // seconds between gear changes

  int CantidadCambios = 0;                  // number of forward gears N
  std::shared_ptr<std::vector<int>> VelocidadCambios;  // speed at which gear i+1 reaches the cut (entries 0..N-2 used); shared with the definition
  int CambioUpRPM = 0;                      // shift up above these revolutions
  int CambioDownRPM = 0;                    // shift down below these revolutions
  int CorteRPM = 0;                         // rev cut, also the rev counter's full scale
  int MinimasRPM = 0;                       // idle revolutions
  bool TraccionDelantera = false;           // true: front wheels driven, false: rear
  int VelocidadMaxima = 0;                  // speed at which the top gear reaches the cut
  double Potencia = 0.0;                    // motor torque per driven wheel at full throttle, N·m
  double TorqueFreno = 0.0;                 // brake torque base, N·m
  float RepartoFrenadaAdelante = 0.0f;      // front brake share, 0..1
  float NaftaMaxima = 0.0f;                 // tank size
  float GastoNafta = 0.0f;                  // fuel burnt per physics step at full throttle
  WheelCollider* ColliderDD = nullptr;      // physics wheel, front right
  WheelCollider* ColliderDI = nullptr;      // physics wheel, front left
  WheelCollider* ColliderTD = nullptr;      // physics wheel, rear right
  WheelCollider* ColliderTI = nullptr;      // physics wheel, rear left
  Transform* RuedaDD = nullptr;             // visual wheel of the shell, front right
  Transform* RuedaDI = nullptr;             // visual wheel, front left
  Transform* RuedaTD = nullptr;             // visual wheel, rear right
  Transform* RuedaTI = nullptr;             // visual wheel, rear left
  Transform* RelojRPM = nullptr;            // rev-counter needle
  float AgujaRotMaxRPM = 0.0f;              // needle angle about its local z at the cut, degrees
  float AgujaRotMinRPM = 0.0f;              // needle angle at 0 revolutions, degrees
  Rigidbody* Auto = nullptr;                // the car body
  Transform* CoM = nullptr;                 // centre-of-mass marker, placed by the rig
  Transform* Volante = nullptr;             // steering wheel of the shell
  GameObject* Stoplights = nullptr;         // brake lights, shown while the pedal is pressed
  GameObject* ObjAlerones = nullptr;        // wing holder; not used by the controller
  std::vector<Aleron> Alerones;             // the car's wings (kept, not applied)
  JXSonido* Sonido = nullptr;               // engine sound
  float Acelerador = 0.0f;                  // throttle, 0..1
  float Freno = 0.0f;                       // brake pedal, 0..1
  float Direccion = 0.0f;                   // steering, -1 full left .. +1 full right
  int CambioActual = 1;                     // current gear, 1..N
  int RPM = 0;                              // current revolutions
  bool Reversa = false;                     // reverse selected
  float Nafta = 0.0f;                       // fuel in the tank
  float Velocidad = 0.0f;                   // speed, game unit
  float Limitador = 0.0f;                   // limiter speed, game unit; 0 = off
  float frenoDD = 0.0f;                     // brake torque wanted, front right, N·m
  float frenoDI = 0.0f;                     // brake torque wanted, front left, N·m
  float frenoTD = 0.0f;                     // brake torque wanted, rear right, N·m
  float frenoTI = 0.0f;                     // brake torque wanted, rear left, N·m
  float cooldownCambios = 0.0f;             // seconds since the last gear change
  int tipoSesion = 0;                       // stored game mode: 0 practice, 1 race, 2 time attack, 3 championship
  JXSemaforo* semaforo = nullptr;           // start lights
  JXManagerPista* managerPista = nullptr;   // track manager
  ManagerSesionORLU* managerSesion = nullptr;  // session sequencer
  bool flagQuitSem = true;                  // true until the hand-over after the lights release

  // Commands.
  void ApretarAcelerador(float cantidad);
  void SoltarAcelerador();
  void ApretarFreno(float cantidad);
  void SoltarFreno();
  void ApretarDireccionIzquierda(float fuerza);
  void ApretarDireccionDerecha(float fuerza);
  void SoltarDireccion(float fuerza);
  void ApretarDireccion(float cantidad);
  void PonerReversa();
  void SacarReversa();
  void PonerLimitador(float velLimitada);
  void SacarLimitador();
  void CargarNafta();

  // Set-up by the rig, in this order.
  void SetearCaja(int cambiosNX, std::shared_ptr<std::vector<int>> velocidadCambiosX, int cambioUpX, int cambioDownX,
                  int corteX, int minimasX, bool traccionDelX, int velMaxX);
  void SetearPotencias(int potenciaX, int frenoTX, float repartoX, int naftaMX, float gastoNX);
  void SetearAlerones(std::vector<Aleron> aleronesX);
  void SetearObjetos(Transform* ruedaDDx, Transform* ruedaDIx, Transform* ruedaTDx, Transform* ruedaTIx,
                     GameObject* stoplucesX, Transform* agujaRPMx, Transform* volanteX, float agujaMinX,
                     float agujaMaxX, const std::string& rutaSonidoX);

  // A new session on the same car (the re-grid between sessions): grid hold
  // re-armed, limiter off, reverse off, commands zeroed, first gear.
  void RutinaStart();

  // Read-outs.
  float getVelocidad() const { return Velocidad; }
  Rigidbody* getRigid() const { return Auto; }
  int getRPM() const { return RPM; }
  int getRPMMax() const { return CorteRPM; }
  int getRPMMin() const { return MinimasRPM; }
  int getCambioActual() const { return CambioActual; }
  WheelCollider* getRuedaDD() const { return ColliderDD; }
  WheelCollider* getRuedaDI() const { return ColliderDI; }
  WheelCollider* getRuedaTD() const { return ColliderTD; }
  WheelCollider* getRuedaTI() const { return ColliderTI; }
  float getFrenoDD() const { return frenoDD; }
  float getFrenoDI() const { return frenoDI; }
  float getFrenoTD() const { return frenoTD; }
  float getFrenoTI() const { return frenoTI; }
  float getAcelerador() const { return Acelerador; }
  bool getReversa() const { return Reversa; }
  float getDireccion() const { return Direccion; }
  float getNaftaNivel() const { return NaftaMaxima > 0.0f ? Nafta / NaftaMaxima : 0.0f; }

  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  // Whether the grid hold of a heat or final applies now (lights not released).
  bool EnSesionDeGrilla() const;
  bool LargadaDada() const;
  bool SostenerEnGrilla() const;

  bool frenoApretado_ = false;  // the driver holds a brake input (ApretarFreno without SoltarFreno)
  Vector3 volanteReposo_;       // steering wheel's local Euler angles as the shell set them
  Vector3 agujaReposo_;         // needle's local Euler angles as the shell set them
};
