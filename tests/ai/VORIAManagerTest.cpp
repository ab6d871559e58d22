/*
 * Sets the manager's speed and inputs by hand and checks what reaches the wheel colliders, the
 * gearbox and the driver ia_. Armar builds the car and has to run before m is touched. Most tests
 * then call single methods such as Frenar, Acelerar, SyncRPM or Direccionar directly, so no
 * simulated frame changes the values in between; the drawn-wheel test is the one that runs frames.
 * The expected torques rest on the fixture's car, with 1000 of engine torque shared by the driven
 * pair and 1000 of brake torque split 0.6 front and 0.4 rear.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AutoIAFixture.h"
#include "data/Claves.h"
#include "ai/IADetector.h"
#include "ai/IADetectorV3.h"
#include "platform/Engine.h"
#include "platform/WheelCollider.h"

namespace {

using VORIAManagerTest = AutoIAFixture;

TEST_F(VORIAManagerTest, TheLimiterCutsTheEngineAndBrakesFullyFromItsSpeedOn) {
  Armar();
  m->limitadorActivo = 60.0f;
  struct Caso {
    float v;
    float torque;  // per driven wheel
    float freno;   // debugFreno
  };
  // The limit itself already counts as over: at 60 the drive is cut and the requested brake of 0.3
  // becomes 1. At 59.9 both requests pass, giving 0.5 * 1000 / 2 = 250 per driven wheel and 1000 *
  // 0.3 * 0.6 = 180 on a front brake.
  for (const Caso& c : {Caso{60.0f, 0.0f, 1.0f}, Caso{59.9f, 250.0f, 0.3f}, Caso{75.0f, 0.0f, 1.0f}}) {
    m->velocidad = c.v;
    m->Frenar(0.3f);
    m->Acelerar(0.5f);
    EXPECT_FLOAT_EQ(m->ruedaTD->motorTorque, c.torque) << c.v;
    EXPECT_FLOAT_EQ(m->ruedaTI->motorTorque, c.torque) << c.v;
    EXPECT_FLOAT_EQ(m->debugFreno, c.freno) << c.v;
    EXPECT_FLOAT_EQ(m->ruedaDD->brakeTorque, 1000.0f * c.freno * 0.6f) << c.v;
    EXPECT_FLOAT_EQ(m->getAcelerador(), c.torque > 0 ? 0.5f : 0.0f) << c.v;
  }
}

TEST_F(VORIAManagerTest, BrakesSplitFrontAndRearAndOnlyTheDrivenPairGetsTorque) {
  Armar();
  m->velocidad = 30.0f;
  m->Frenar(0.5f);
  EXPECT_FLOAT_EQ(m->ruedaDD->brakeTorque, 300.0f);
  EXPECT_FLOAT_EQ(m->ruedaDI->brakeTorque, 300.0f);
  EXPECT_FLOAT_EQ(m->ruedaTD->brakeTorque, 200.0f);
  EXPECT_FLOAT_EQ(m->ruedaTI->brakeTorque, 200.0f);
  for (bool delantera : {false, true}) {
    // Cleared so that torque left by the previous drive layout cannot be counted in the sums
    // below.
    for (WheelCollider* w : {m->ruedaDD, m->ruedaDI, m->ruedaTD, m->ruedaTI}) w->motorTorque = 0.0f;
    m->traccionDelantera = delantera;
    m->Acelerar(1.0f);
    EXPECT_FLOAT_EQ(m->ruedaDD->motorTorque + m->ruedaDI->motorTorque, delantera ? 1000.0f : 0.0f);
    EXPECT_FLOAT_EQ(m->ruedaTD->motorTorque + m->ruedaTI->motorTorque, delantera ? 0.0f : 1000.0f);
  }
}

TEST_F(VORIAManagerTest, RevolutionsFollowTheGearAndGearsChangeHalfASecondApart) {
  Armar();
  // Three gears need only two divisors, since the top one uses the last argument, 120. Revolutions
  // run from 1000 at rest to 8000 at the gear's divisor, so 20 in first gives 1000 + 7000 * 20 /
  // 40 = 4500.
  m->SetearDatosCaja(3, {40, 80}, 7000, 3000, 8000, 1000, 120);
  m->velocidad = 0.0f;
  m->SyncRPM();
  EXPECT_EQ(m->RPM, 1000);
  m->velocidad = 40.0f;  // at first gear's divisor
  m->SyncRPM();
  EXPECT_EQ(m->RPM, 8000);
  m->velocidad = 20.0f;
  m->SyncRPM();
  EXPECT_EQ(m->RPM, 4500);
  // Above the upshift point: one change, then nothing for half a second.
  m->velocidad = 39.0f;
  // With the wait at zero, the 0.6 s passed below is enough for one change by itself. At 39 in
  // first the revolutions are 1000 + 7000 * 39 / 40 = 7825.
  m->cooldownCambios = 0.0f;
  m->SyncRPM();
  m->SyncCambios(0.6f);
  EXPECT_EQ(m->CambioActual, 2);
  m->CambioActual = 2;
  m->velocidad = 79.0f;
  m->SyncRPM();
  // The wait started again with the last change: 0.4 s is too short, and the 0.2 s of the next
  // call brings it to 0.6.
  m->SyncCambios(0.4f);
  EXPECT_EQ(m->CambioActual, 2);
  m->SyncCambios(0.2f);
  EXPECT_EQ(m->CambioActual, 3);
  m->SyncRPM();  // top gear divides by velocidadMaxima
  EXPECT_EQ(m->RPM, 1000 + static_cast<int>(std::nearbyint(7000.0f * 79.0f / 120.0f)));
  // Standing still drops to first in one step.
  m->velocidad = 0.5f;
  // Third goes to first without stopping at second. RPM was last checked at 5608, so the drop goes
  // with the speed of 0.5 and not with low revolutions.
  m->SyncCambios(0.6f);
  EXPECT_EQ(m->CambioActual, 1);
}

TEST_F(VORIAManagerTest, TrafficHandBackNeedsEverySideDetectorAndTheCentreOne) {
  Armar();
  Sesion(TipoSesion::Final);
  m->detectorV3->coeficienteEsquiveNorm = 0.5f;
  m->detectorFrontal->detectado = true;
  m->detectorFrontal->frenoTeorico = 1.0f;
  m->Direccionar(0.0f);
  EXPECT_FLOAT_EQ(ia_->esquiveTemporario, 0.5f * -1.7f);
  EXPECT_FLOAT_EQ(ia_->esquiveFrenajeTemporario, 1.0f);
  // A forward side ray alone is enough to take the centre's brake.
  m->detectorFrontal->detectado = false;
  // frenoTeorico of the centre detector is still 1 from above although it no longer detects
  // anything, and that is the brake handed over.
  m->detectorFrontalIzquierdo->detectado = true;
  m->Direccionar(0.0f);
  EXPECT_FLOAT_EQ(ia_->esquiveFrenajeTemporario, 1.0f);
  // Pointers to members let one loop unplug the detectors one at a time. A detector that becomes
  // required for the hand-back belongs in this list.
  IADetector* VORIAManager::*faltan[] = {&VORIAManager::detectorLatIzq, &VORIAManager::detectorLatDer,
                                         &VORIAManager::detectorLatFIzq, &VORIAManager::detectorLatFDer,
                                         &VORIAManager::detectorFrontal};
  for (auto campo : faltan) {
    IADetector* guardado = m->*campo;
    m->*campo = nullptr;
    m->Direccionar(0.0f);
    EXPECT_EQ(ia_->esquiveTemporario, 0.0f);
    EXPECT_EQ(ia_->esquiveFrenajeTemporario, 0.0f);
    // Put back before the next round, so that each round lacks exactly one detector.
    m->*campo = guardado;
  }
}

TEST_F(VORIAManagerTest, StartsWithTheLimiterOffAndTheStoredDifficulty) {
  // Stored before Armar, because the manager takes its difficulty while it is being set up.
  Claves::OpcionesDificultadIA.Guardar(100);
  Armar();
  EXPECT_EQ(m->limitadorActivo, VORIAManager::kLimitadorApagado);
  EXPECT_EQ(m->dificultad, 100.0f);
  m->velocidad = 50.0f;
  m->Acelerar(1.0f);
  EXPECT_GT(m->ruedaTD->motorTorque, 0.0f);  // an unset limiter would cut the engine at any speed
}

// The drawn wheels follow their colliders while frames are drawn and stand
// where they are in a headless run, which draws nothing.
TEST_F(VORIAManagerTest, DrawnWheelsFollowTheirCollidersOnlyWhileFramesAreDrawn) {
  Armar();
  Transform* visuales[4];
  for (int i = 0; i < 4; ++i) visuales[i] = GameObject::Create("Rueda", car->transform)->transform;
  m->ruedaObjDD = visuales[0];
  m->ruedaObjDI = visuales[1];
  m->ruedaObjTD = visuales[2];
  m->ruedaObjTI = visuales[3];
  // A steered wheel gives the collider a rotation of its own, so a drawn wheel that copied only
  // the position would fail.
  m->ruedaDD->steerAngle = 20.0f;
  for (bool dibuja : {false, true}) {
    SCOPED_TRACE(dibuja);
    // Back to zero each round: in the undrawn one, any write to a drawn wheel then shows up as a
    // nonzero position.
    for (Transform* v : visuales) v->localPosition = {0, 0, 0};
    Engine::Get().drawsFrames = dibuja;
    Frames(2);
    Vector3 p;
    Quaternion q;
    m->ruedaDD->GetWorldPose(p, q);
    if (dibuja) {
      EXPECT_LT(Vector3::Distance(visuales[0]->position(), p), 1e-4f);
      EXPECT_LT(Quaternion::Angle(visuales[0]->rotation(), q), 0.01f);
    } else {
      for (Transform* v : visuales) EXPECT_EQ(v->localPosition, Vector3::zero());
    }
  }
  Engine::Get().drawsFrames = true;
}

}  // namespace
