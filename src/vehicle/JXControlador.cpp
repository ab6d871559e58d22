/*
 * Turns pedal, steering and reverse commands into wheel torques, steer angles and instrument
 * positions. The command methods only change fields; FixedUpdate uses these for motor torque,
 * fuel, wanted brake torque and steering, and Update for the gear, the revolutions and the visible
 * parts. Velocidad is written in Update but read in the physics step, so the limiter and the
 * rolling start act on the speed of the latest frame. Start looks up the lights and the session
 * objects that decide whether the car is held.
 */
#include "vehicle/JXControlador.h"

#include <algorithm>
#include <cmath>

#include "data/Claves.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"
#include "race/JXManagerPista.h"
#include "race/JXSemaforo.h"
#include "race/ManagerSesionORLU.h"
#include "vehicle/CajaCambios.h"
#include "vehicle/JXSonido.h"

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
bool ModoConLargada(int tipoSesion) { return tipoSesion == 1 || tipoSesion == 3; }
}  // namespace

// Tests the kind of session only, not the lights, so callers combine it with LargadaDada. Without
// a session manager it is false and no hold applies.
bool JXControlador::EnSesionDeGrilla() const {
  return managerSesion && EnGrilla(managerSesion->sesionActual);
}

// A scene without start lights counts as released, so the car can be driven there.
bool JXControlador::LargadaDada() const { return !semaforo || semaforo->carreraLargada; }

bool JXControlador::SostenerEnGrilla() const { return ModoConLargada(tipoSesion) && EnSesionDeGrilla() && !LargadaDada(); }

void JXControlador::ApretarAcelerador(float cantidad) {
  if (SostenerEnGrilla()) {
    // In a rolling start the pedal is ignored and the throttle set by FixedUpdate stays; in a
    // standing start it is forced to zero.
    const bool movimiento = managerPista && managerPista->getLargadaMovimiento();
    if (!movimiento) Acelerador = 0.0f;
    return;
  }
  Acelerador = Clamp01(cantidad);
}

void JXControlador::SoltarAcelerador() { Acelerador = 0.0f; }

void JXControlador::ApretarFreno(float cantidad) {
  // Set before the early return below, because the hand-over in FixedUpdate needs to know about a
  // held brake during the grid hold too.
  frenoApretado_ = true;
  // Before the lights release a race (and all through qualifying, whose
  // lights never release) any brake is full brake.
  if (ModoConLargada(tipoSesion) && !LargadaDada()) {
    Freno = 1.0f;
    return;
  }
  Freno = Clamp01(cantidad);
}

void JXControlador::SoltarFreno() {
  frenoApretado_ = false;
  Freno = 0.0f;
}

void JXControlador::ApretarDireccionIzquierda(float fuerza) {
  // The clamp that follows catches the overshoot: -0.98 less 0.05 ends at -1, not -1.03.
  if (Direccion > -1.0f) Direccion -= fuerza;
  Direccion = std::clamp(Direccion, -1.0f, 1.0f);
}

void JXControlador::ApretarDireccionDerecha(float fuerza) {
  if (Direccion < 1.0f) Direccion += fuerza;
  Direccion = std::clamp(Direccion, -1.0f, 1.0f);
}

// A factor below 1 removes a fixed proportion per call: full lock with 0.85 goes 1, 0.85, 0.7225.
void JXControlador::SoltarDireccion(float fuerza) { Direccion *= fuerza; }

void JXControlador::ApretarDireccion(float cantidad) { Direccion = std::clamp(cantidad, -1.0f, 1.0f); }

void JXControlador::PonerReversa() {
  // At or above the threshold the request is dropped, not remembered, so it has to be made again
  // once the car is slower.
  if (Velocidad < kVelocidadReversa) Reversa = true;
}

void JXControlador::SacarReversa() {
  if (Velocidad < kVelocidadReversa) Reversa = false;
}

void JXControlador::PonerLimitador(float velLimitada) { Limitador = velLimitada; }
void JXControlador::SacarLimitador() { Limitador = 0.0f; }
void JXControlador::CargarNafta() { Nafta = NaftaMaxima; }

void JXControlador::SetearCaja(int cambiosNX, std::shared_ptr<std::vector<int>> velocidadCambiosX, int cambioUpX,
                               int cambioDownX, int corteX, int minimasX, bool traccionDelX, int velMaxX) {
  CantidadCambios = cambiosNX;
  // The table stays shared with any other holder of the pointer, so a change to its entries also
  // changes this car's revolutions.
  VelocidadCambios = std::move(velocidadCambiosX);
  CambioUpRPM = cambioUpX;
  CambioDownRPM = cambioDownX;
  CorteRPM = corteX;
  MinimasRPM = minimasX;
  TraccionDelantera = traccionDelX;
  VelocidadMaxima = velMaxX;
}

void JXControlador::SetearPotencias(int potenciaX, int frenoTX, float repartoX, int naftaMX, float gastoNX) {
  Potencia = static_cast<double>(potenciaX);
  TorqueFreno = static_cast<double>(frenoTX);
  RepartoFrenadaAdelante = repartoX;
  NaftaMaxima = static_cast<float>(naftaMX);
  GastoNafta = gastoNX;
}

void JXControlador::SetearAlerones(std::vector<Aleron> aleronesX) { Alerones = std::move(aleronesX); }

void JXControlador::SetearObjetos(Transform* ruedaDDx, Transform* ruedaDIx, Transform* ruedaTDx, Transform* ruedaTIx,
                                  GameObject* stoplucesX, Transform* agujaRPMx, Transform* volanteX, float agujaMinX,
                                  float agujaMaxX, const std::string& rutaSonidoX) {
  RuedaDD = ruedaDDx;
  RuedaDI = ruedaDIx;
  RuedaTD = ruedaTDx;
  RuedaTI = ruedaTIx;
  Stoplights = stoplucesX;
  RelojRPM = agujaRPMx;
  Volante = volanteX;
  AgujaRotMinRPM = agujaMinX;
  AgujaRotMaxRPM = agujaMaxX;
  // The steering wheel and the needle turn about their own z: the other two
  // angles stay as the shell set them.
  if (Volante) volanteReposo_ = Volante->localEulerAngles();
  if (RelojRPM) agujaReposo_ = RelojRPM->localEulerAngles();
  // Sonido has to be assigned before this call, or the path is not passed on.
  if (Sonido) Sonido->SetearRuta(rutaSonidoX);
}

// Fuel, revolutions and speed are left as they are; a full tank for the new session takes a
// separate CargarNafta call.
void JXControlador::RutinaStart() {
  flagQuitSem = true;
  Limitador = 0.0f;
  Reversa = false;
  Acelerador = 0.0f;
  Freno = 0.0f;
  Direccion = 0.0f;
  frenoApretado_ = false;
  frenoDD = frenoDI = frenoTD = frenoTI = 0.0f;
  CambioActual = 1;
  cooldownCambios = 0.0f;
}

void JXControlador::Start() {
  CambioActual = 1;
  // SetearPotencias has to run before this for the car to start with fuel, as NaftaMaxima is 0
  // until then.
  Nafta = NaftaMaxima;
  if (Auto && CoM) Auto->SetCenterOfMass(CoM->localPosition);
  tipoSesion = Claves::Sesion.Leer();
  if (GameObject* m = GameObject::FindWithTag("ManagerPista")) {
    semaforo = m->GetComponent<JXSemaforo>();
    managerPista = m->GetComponent<JXManagerPista>();
    managerSesion = m->GetComponent<ManagerSesionORLU>();
  }
  flagQuitSem = true;
}

void JXControlador::FixedUpdate() {
  // Throttle step, with the grid hold of heats and finals first.
  if (EnSesionDeGrilla()) {
    const bool movimiento = managerPista && managerPista->getLargadaMovimiento();
    if (!LargadaDada()) {
      if (movimiento) {
        // Full throttle up to the threshold and none above it keeps the car near that speed until
        // the lights release it.
        Acelerador = Velocidad <= kVelocidadLargadaMovimiento ? 1.0f : 0.0f;
      } else {
        Acelerador = 0.0f;
        // Written at every held step, since SoltarFreno may have cleared the brake since the last
        // one.
        Freno = 1.0f;
      }
    } else if (flagQuitSem) {
      // Once, at the first step after the release: a rolling start drops the
      // automatic throttle; a standing start lets go of the hold's brake
      // unless the driver is holding a brake input.
      if (movimiento)
        Acelerador = 0.0f;
      else if (!frenoApretado_)
        Freno = 0.0f;
      // Cleared for both kinds of start, so later steps leave the driver's pedals alone until
      // RutinaStart arms it again.
      flagQuitSem = false;
    }
  }
  const bool sobreLimite = Limitador > 0.0f && Velocidad > Limitador;
  // Above the limiter the drive is cut in either direction, and the same flag applies the full
  // brake further down.
  const double d = sobreLimite ? 0.0 : (Reversa ? -1.0 : 1.0);
  if (Nafta > 0.0f) {
    const float torque = static_cast<float>(d * Potencia * static_cast<double>(Clamp01(Acelerador)));
    WheelCollider* a = TraccionDelantera ? ColliderDD : ColliderTD;
    WheelCollider* b = TraccionDelantera ? ColliderDI : ColliderTI;
    if (a) a->motorTorque = torque;
    if (b) b->motorTorque = torque;
    // Consumption follows the throttle, not the torque, so a car held back by the limiter still
    // burns fuel. At half throttle a rate of 0.01 takes 0.005 per step.
    Nafta -= GastoNafta * Acelerador;
    if (Nafta < 0.0f) Nafta = 0.0f;
  } else {
    Acelerador = 0.0f;
    // Both axles are cleared, so the result does not depend on which pair is driven.
    for (WheelCollider* w : {ColliderDD, ColliderDI, ColliderTD, ColliderTI})
      if (w) w->motorTorque = 0.0f;
    Nafta = 0.0f;
  }

  // Brake step: above the limiter speed the car brakes fully whatever the pedal.
  const float b = Clamp01((sobreLimite ? 1.0f : 0.0f) + Clamp01(Freno));
  // Each wheel of an axle gets that axle's whole share: base 1000, half pedal and a front share of
  // 0.6 give 300 at each front wheel and 200 at each rear one.
  const double t = TorqueFreno * static_cast<double>(b);
  frenoDD = frenoDI = static_cast<float>(static_cast<double>(RepartoFrenadaAdelante) * t);
  frenoTD = frenoTI = static_cast<float>((1.0 - static_cast<double>(RepartoFrenadaAdelante)) * t);

  // Steering step: front wheels only.
  const float giro = std::clamp(Direccion, -1.0f, 1.0f) * kGiroMaximo;
  if (ColliderDI) ColliderDI->steerAngle = giro;
  if (ColliderDD) ColliderDD->steerAngle = giro;
}

void JXControlador::Update() {
  // Gear change, on the previous frame's revolutions and speed.
  cooldownCambios += Time::deltaTime();
  // The wait must be tested first: Decidir changes CambioActual itself, so calling it early would
  // shift the gear during the cooldown.
  if (cooldownCambios > kEsperaCambios &&
      CajaCambios::Decidir(CambioActual, CantidadCambios, Velocidad, RPM, CambioUpRPM, CambioDownRPM)) {
    if (Sonido) Sonido->Cambio();
    cooldownCambios = 0.0f;
  }
  // Revolutions on the new gear.
  RPM = CajaCambios::Revoluciones(CambioActual, CantidadCambios, VelocidadCambios.get(), VelocidadMaxima, Velocidad,
                                  MinimasRPM, CorteRPM);

  // The magnitude has no sign, so reversing also reads as positive speed. A body moving at 10 m/s
  // shows 23.4.
  if (Auto) Velocidad = Auto->velocity().magnitude() * kFactorVelocidad;

  // Visual wheels follow the physics wheels (travel and spin included), when frames are drawn.
  const std::pair<WheelCollider*, Transform*> ruedas[4] = {
      {ColliderDD, RuedaDD}, {ColliderDI, RuedaDI}, {ColliderTD, RuedaTD}, {ColliderTI, RuedaTI}};
  if (Engine::Get().drawsFrames)
    for (const auto& [w, v] : ruedas) {
      if (!w || !v) continue;
      Vector3 p;
      Quaternion q;
      w->GetWorldPose(p, q);
      v->SetPositionAndRotation(p, q);
    }
  if (Volante)
    Volante->localRotation = Quaternion::Euler({volanteReposo_.x, volanteReposo_.y, Direccion * kGiroVolante});
  if (Stoplights) {
    // Looks at the pedal value, not the wheel torques, so braking caused by the limiter alone does
    // not light them.
    const bool encendidas = Freno > 0.0f;
    if (Stoplights->activeSelf() != encendidas) Stoplights->SetActive(encendidas);
  }
  if (RelojRPM) {
    // CorteRPM is 0 until SetearCaja runs, and the test avoids dividing by it. At half the cut,
    // needle angles of 0 and -240 give -120.
    const float f = CorteRPM != 0 ? Clamp01(static_cast<float>(RPM) / static_cast<float>(CorteRPM)) : 0.0f;
    RelojRPM->localRotation =
        Quaternion::Euler({agujaReposo_.x, agujaReposo_.y, AgujaRotMinRPM + (AgujaRotMaxRPM - AgujaRotMinRPM) * f});
  }
}
