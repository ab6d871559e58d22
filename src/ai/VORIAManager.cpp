/*
 * Works on the wheel colliders of an AI car in two separate flows. The follower's calls to Frenar,
 * Acelerar and Direccionar write torques and angles straight to the wheels, while the car's own
 * Update measures the speed and derives lights, revolutions and gear from it. Both flows share
 * velocidad, which the limiter tests compare with limitadorActivo, and debugFreno, which decides
 * the brake lights. Direccionar also returns the traffic verdict to the follower, which has
 * already computed that frame's commands, so a dodge acts one frame later.
 */
#include "ai/VORIAManager.h"

#include <algorithm>
#include <cmath>

#include "ai/IADetector.h"
#include "ai/IADetectorV3.h"
#include "ai/VORIAv2.h"
#include "data/Claves.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/WheelCollider.h"
#include "vehicle/CajaCambios.h"
#include "vehicle/JXSonido.h"

void VORIAManager::Awake() {
  rbAuto = GetComponent<Rigidbody>();
  nivelMotor = Random::Range(0.97f, 1.0f);
  // The difficulty is read just once, here; the getters that blend it with grip and braking work
  // from this copy.
  dificultad = static_cast<float>(Claves::OpcionesDificultadIA.Leer());
  CambioActual = 1;
}

void VORIAManager::Start() {
  if (rbAuto && CoM) rbAuto->SetCenterOfMass(CoM->localPosition);
}

// The order matters: SyncRPM needs the fresh speed and SyncCambios the fresh revolutions. A gear
// changed here shows in RPM from the next frame.
void VORIAManager::Update() {
  CalcularVelocidad();
  if (Engine::Get().drawsFrames) MoverRuedas();  // the drawn wheels only feed the picture
  PrenderStoplight();
  SyncRPM();
  SyncCambios(Time::deltaTime());
}

void VORIAManager::SetearDatosCaja(int cantX, const std::vector<int>& veloX, int upX, int downX, int corteX,
                                   int minimasX, int velMaxX) {
  velocidadCambios = veloX;
  cantidadCambios = cantX;
  cambioUpRPM = upX;
  cambioDownRPM = downX;
  corteRPM = corteX;
  minimasRPM = minimasX;
  velocidadMaxima = velMaxX;
}

void VORIAManager::SetearDatosPotencia(bool tracDel, int potenciaX, int torqueFrenoX, float repartoFX, float gripIAx,
                                       float frenoIAx) {
  maxTorque = static_cast<float>(potenciaX);
  traccionDelantera = tracDel;
  maxFreno = static_cast<float>(torqueFrenoX);
  distFrenoDelantero = repartoFX;
  IAFreno = frenoIAx;
  IAGrip = gripIAx;
}

void VORIAManager::SetearObjetos(Transform* ruedXDD, Transform* ruedXDI, Transform* ruedXTD, Transform* ruedXTI,
                                 GameObject* lucesStopX, const std::string& rutaSonidoX) {
  ruedaObjDD = ruedXDD;
  ruedaObjDI = ruedXDI;
  ruedaObjTD = ruedXTD;
  ruedaObjTI = ruedXTI;
  stoplights = lucesStopX;
  rutaSonido = rutaSonidoX;
  if (Sonido) Sonido->SetearRuta(rutaSonidoX);
}

// A coefficient of 0.5, pressure from the left, gives a dodge of 0.5 × -1.7 = -0.85. Zeros are
// handed over too, so an old dodge or brake does not linger once the road clears.
void VORIAManager::DevolverTrafico() {
  float e = 0.0f;
  float b = 0.0f;
  // Without every side detector and the centre one the car neither dodges nor brakes for traffic.
  if (detectorLatIzq && detectorLatDer && detectorLatFDer && detectorLatFIzq && detectorFrontal) {
    e = detectorV3 ? detectorV3->GetCoeficienteNorm() * kEsquiveDetector : 0.0f;
    // Any of the three forward rays can trigger the braking, but its strength comes from the
    // centre ray alone.
    const bool alguno = detectorFrontal->ChoqueDetectado() ||
                        (detectorFrontalDerecho && detectorFrontalDerecho->ChoqueDetectado()) ||
                        (detectorFrontalIzquierdo && detectorFrontalIzquierdo->ChoqueDetectado());
    if (alguno) b = detectorFrontal->GetFrenoTeorico();
  }
  if (iaManejador) iaManejador->SetEsquive(e, b);
}

void VORIAManager::Direccionar(float direcX) {
  DevolverTrafico();
  const float s = std::clamp(direcX, -1.0f, 1.0f);
  if (ruedaDI) ruedaDI->steerAngle = s * maxAnguloDirec;
  if (ruedaDD) ruedaDD->steerAngle = s * maxAnguloDirec;
  debugDireccion = s;
}

// Both driven wheels get the full product, not half each: 0.98 × 0.95 × 300 × 1 gives 279.3 per
// wheel. The undriven pair is not written, and acelX is not clamped here.
void VORIAManager::Acelerar(float acelX) {
  WheelCollider* a = traccionDelantera ? ruedaDD : ruedaTD;
  WheelCollider* b = traccionDelantera ? ruedaDI : ruedaTI;
  float torque = 0.0f;
  if (velocidad >= limitadorActivo) {
    debugAcelerador = 0.0f;
  } else {
    torque = nivelMotor * multiplicadorMotor * maxTorque * acelX;
    debugAcelerador = acelX;
  }
  if (a) a->motorTorque = torque;
  if (b) b->motorTorque = torque;
}

// At or above the limiter speed the request is replaced by full brake. With maxFreno 4000, a front
// share of 0.6 and half brake, each front wheel gets 1200 and each rear wheel 800.
void VORIAManager::Frenar(float frenX) {
  const float f = velocidad < limitadorActivo ? frenX : 1.0f;
  const float delantero = maxFreno * f * distFrenoDelantero;
  const float trasero = maxFreno * f * (1.0f - distFrenoDelantero);
  if (ruedaDD) ruedaDD->brakeTorque = delantero;
  if (ruedaDI) ruedaDI->brakeTorque = delantero;
  if (ruedaTD) ruedaTD->brakeTorque = trasero;
  if (ruedaTI) ruedaTI->brakeTorque = trasero;
  debugFreno = f;
}

void VORIAManager::PararElAuto() {
  if (rbAuto) rbAuto->SetVelocity(Vector3::zero());
}

void VORIAManager::CalcularVelocidad() {
  // A magnitude carries no direction, so reversing reads positive too. 100 km/h, about 27.8 m/s,
  // becomes 65.
  velocidad = rbAuto ? rbAuto->velocity().magnitude() * kFactorVelocidad : 0.0f;
}

void VORIAManager::MoverRuedas() {
  WheelCollider* fisicas[4] = {ruedaDD, ruedaDI, ruedaTD, ruedaTI};
  Transform* visuales[4] = {ruedaObjDD, ruedaObjDI, ruedaObjTD, ruedaObjTI};
  // The four wheels hang from one body model: its world rotation is taken once
  // (the same value SetPositionAndRotation would take for each wheel).
  Transform* padre = nullptr;
  Quaternion inversaPadre;
  for (int i = 0; i < 4; ++i) {
    if (!fisicas[i] || !visuales[i]) continue;
    Vector3 p;
    Quaternion q;
    fisicas[i]->GetWorldPose(p, q);
    Transform* t = visuales[i];
    if (!t->parent()) {
      t->SetPositionAndRotation(p, q);
      continue;
    }
    // The inverse is recomputed only when a wheel hangs from a different parent than the previous
    // one. Multiplied by the world rotation it gives the local rotation.
    if (t->parent() != padre) {
      padre = t->parent();
      inversaPadre = Quaternion::Inverse(padre->rotation());
    }
    t->SetPosition(p);
    t->localRotation = (inversaPadre * q).normalized();
  }
}

void VORIAManager::PrenderStoplight() {
  if (!stoplights) return;
  // Reads the brake as applied, so the lights also come on when the limiter brakes by itself.
  const bool encendida = debugFreno > 0.0f;
  if (stoplights->activeSelf() != encendida) stoplights->SetActive(encendida);
}

void VORIAManager::SyncRPM() {
  RPM = CajaCambios::Revoluciones(CambioActual, cantidadCambios, &velocidadCambios, velocidadMaxima, velocidad,
                                  minimasRPM, corteRPM);
}

void VORIAManager::SyncCambios(float dt) {
  cooldownCambios += dt;
  if (cooldownCambios <= 0.5f) return;
  // A refusal leaves the counter running, so after the half second the change comes on the first
  // frame that Decidir agrees.
  if (!CajaCambios::Decidir(CambioActual, cantidadCambios, velocidad, RPM, cambioUpRPM, cambioDownRPM)) return;
  if (Sonido) Sonido->Cambio();
  // The wait restarts after every change, with or without sound, so the box never chatters.
  cooldownCambios = 0.0f;
}

float VORIAManager::getAcelerador() const { return std::clamp(debugAcelerador, 0.0f, 1.0f); }
