/*
 * Drives a JXControlador by hand through start holds, brakes, limiter, reverse, fuel, gears,
 * revolutions, steering and restart. Commands such as ApretarAcelerador store an input,
 * FixedUpdate turns it into wheel torque, brake and steering angle, and Update is called for the
 * parts that are seen and heard. Expected numbers come from the gearbox and power values that
 * Armar sets, such as 500 of torque, 2000 of brake and a tank of 100. The tests call the steps
 * directly, so a command shows at the wheels only after the next FixedUpdate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AutoDePrueba.h"
#include "platform/AudioEmitter.h"
#include "platform/AudioRecorder.h"
#include "platform/Audio.h"
#include "platform/Transform.h"
#include "vehicle/JXSonido.h"

using JXControladorTest = AutoDePrueba;

TEST_F(JXControladorTest, AStandingStartHoldsTheCarUntilTheLightsAndThenLetsGoOnce) {
  struct Caso {
    const char* nombre;
    bool frenoApretado;  // the driver holds a brake input through the release
  };
  for (const Caso& k : {Caso{"hands off the brake", false}, Caso{"brake held", true}}) {
    SCOPED_TRACE(k.nombre);
    // Armar builds a whole scene, so the one from the previous case has to go first; otherwise two
    // managers would carry the same tag.
    Engine::Get().Reset();
    Armar(1);
    Sesion(TipoSesion::Serie, false);
    // Pressed before the hold begins, so the controller has to remember the driver's own brake
    // apart from the one it applies itself.
    if (k.frenoApretado) c->ApretarFreno(0.4f);
    c->ApretarAcelerador(1);
    c->FixedUpdate();
    // The hold overrides the stored command: full throttle was asked for one line earlier, yet the
    // step leaves throttle 0 and brake 1.
    EXPECT_EQ(c->Acelerador, 0.0f);
    EXPECT_EQ(c->Freno, 1.0f);
    EXPECT_EQ(c->ColliderTD->motorTorque, 0.0f);
    EXPECT_GT(c->frenoDD, 0.0f);
    semaforo->carreraLargada = true;
    c->FixedUpdate();
    // Letting go clears only the brake of the hold. The driver's 0.4 comes back as 1 because mode
    // 1 turns any brake press into a full one, as the brake table further down also shows.
    EXPECT_EQ(c->Freno, k.frenoApretado ? 1.0f : 0.0f);
    // With the flag down the hold is over, so the throttle given next survives the following step
    // and reaches the wheel as the full 500.
    EXPECT_FALSE(c->flagQuitSem);
    c->ApretarAcelerador(1);
    EXPECT_EQ(c->Acelerador, 1.0f);
    c->FixedUpdate();
    EXPECT_EQ(c->ColliderTD->motorTorque, 500.0f);
  }
}

TEST_F(JXControladorTest, ARollingStartDrivesItselfUpTo63AndDropsTheThrottleOnceAtTheRelease) {
  Armar(3);
  Sesion(TipoSesion::Final, false, true);
  c->ApretarAcelerador(0.3f);  // the driver's throttle is not taken
  EXPECT_EQ(c->Acelerador, 0.0f);
  // Velocidad sets both the speed of the body and the controller's field, so the two agree when
  // the step runs.
  Velocidad(63.5f);
  c->FixedUpdate();
  EXPECT_EQ(c->Acelerador, 1.0f);
  // The edge lies between the two tested speeds: 63.5 still gets full throttle and 63.6 gets none.
  Velocidad(63.6f);
  c->FixedUpdate();
  EXPECT_EQ(c->Acelerador, 0.0f);
  // Falling back to 50 brings the throttle back, so the self-drive regulates the speed and does
  // not latch off once the limit has been passed.
  Velocidad(50.0f);
  c->FixedUpdate();
  EXPECT_EQ(c->Acelerador, 1.0f);
  semaforo->carreraLargada = true;
  c->FixedUpdate();
  // At 50 the self-drive would give full throttle, so the 0 comes from the release. The 0.7
  // pressed next must outlive another step, which proves that the clearing is not repeated.
  EXPECT_EQ(c->Acelerador, 0.0f);
  c->ApretarAcelerador(0.7f);
  c->FixedUpdate();
  EXPECT_FLOAT_EQ(c->Acelerador, 0.7f);
}

TEST_F(JXControladorTest, BrakeCommandsByModeAndSession) {
  struct Caso {
    int modo;
    TipoSesion sesion;
    float freno;  // Freno after ApretarFreno(0.3)
  };
  // Modes 0 and 2 keep the pressure as given, while 1 and 3 make it full whatever the session. The
  // last row shows that the brake is accepted even while a standing start holds the throttle.
  for (const Caso& k : {Caso{0, TipoSesion::Practica, 0.3f}, Caso{2, TipoSesion::Practica, 0.3f},
                        Caso{1, TipoSesion::Clasificacion, 1.0f}, Caso{3, TipoSesion::Clasificacion, 1.0f},
                        Caso{1, TipoSesion::Serie, 1.0f}}) {
    SCOPED_TRACE(k.modo);
    Engine::Get().Reset();
    Armar(k.modo);
    Sesion(k.sesion, false);
    c->ApretarFreno(0.3f);
    EXPECT_FLOAT_EQ(c->Freno, k.freno);
    // Qualifying (and practice) never hold the throttle.
    if (k.sesion != TipoSesion::Serie) {
      c->ApretarAcelerador(0.8f);
      EXPECT_FLOAT_EQ(c->Acelerador, 0.8f);
    }
  }
}

TEST_F(JXControladorTest, AboveTheLimiterThereIsNoDriveAndFullBrakeWithoutBrakeLights) {
  Armar();
  GameObject* luces = GameObject::Create("Luces", autoObj->transform);
  c->Stoplights = luces;
  c->PonerLimitador(60);
  // Speed 61 is one above the limit and 59 one below, so the two halves of the test differ only in
  // which side of 60 they are on.
  c->ApretarAcelerador(1);
  Velocidad(61);
  c->FixedUpdate();
  c->Update();
  EXPECT_EQ(c->ColliderTD->motorTorque, 0.0f);
  EXPECT_EQ(c->ColliderTI->motorTorque, 0.0f);
  // Full brake with the 0.6 front share is 1200 on each front wheel and 800 on each rear one, 4000
  // in all, which is twice the 2000 set in Armar.
  EXPECT_FLOAT_EQ(c->frenoDD + c->frenoDI + c->frenoTD + c->frenoTI, 2.0f * 2000.0f);
  EXPECT_FALSE(luces->activeSelf());
  Velocidad(59);
  c->FixedUpdate();
  EXPECT_EQ(c->ColliderTD->motorTorque, 500.0f);
  EXPECT_EQ(c->frenoDD, 0.0f);
  // Now the pedal does the braking: half pressure gives 600 on a front wheel and 400 on a rear
  // one, and the brake lights come on.
  c->ApretarFreno(0.5f);
  c->FixedUpdate();
  c->Update();
  EXPECT_TRUE(luces->activeSelf());
  // The pedal splits by the front share.
  EXPECT_FLOAT_EQ(c->frenoDD, 0.6f * 0.5f * 2000.0f);
  EXPECT_FLOAT_EQ(c->frenoTI, 0.4f * 0.5f * 2000.0f);
  c->SacarLimitador();
  EXPECT_EQ(c->Limitador, 0.0f);
}

TEST_F(JXControladorTest, ReverseSwitchesOnlyBelowFiveAndDrivesBackwards) {
  Armar();
  Velocidad(5.0f);
  // The limit is exclusive: at exactly 5 the request is ignored, at 4.9 it is taken.
  c->PonerReversa();
  EXPECT_FALSE(c->Reversa);
  Velocidad(4.9f);
  c->PonerReversa();
  EXPECT_TRUE(c->Reversa);
  c->ApretarAcelerador(1);
  c->FixedUpdate();
  EXPECT_EQ(c->ColliderTD->motorTorque, -500.0f);
  EXPECT_EQ(c->ColliderDD->motorTorque, 0.0f);  // the front pair is not driven
  Velocidad(6.0f);
  // Leaving reverse obeys the same speed limit, so at 6 the car stays in reverse.
  c->SacarReversa();
  EXPECT_TRUE(c->Reversa);
}

TEST_F(JXControladorTest, AFullTankLastsTenThousandStepsAtFullThrottleAndNeverGoesBelowZero) {
  Armar();
  c->ApretarAcelerador(1);
  int pasos = 0;
  // The second condition ends the loop if fuel stops being used, so a fault shows as a wrong count
  // and not as a hang.
  while (c->Nafta > 0.0f && pasos < 20000) {
    c->FixedUpdate();
    ++pasos;
  }
  EXPECT_NEAR(pasos, 10000, 2);  // 0.01 a step out of 100, in 32-bit floats
  // An exact zero is expected although the float steps do not add up evenly, so the last
  // subtraction must be clamped.
  EXPECT_EQ(c->Nafta, 0.0f);
  c->ApretarAcelerador(1);
  c->FixedUpdate();
  // With the tank dry the step drops the throttle that was just pressed, and no wheel gets torque.
  EXPECT_EQ(c->Acelerador, 0.0f);
  for (WheelCollider* w : {c->ColliderDD, c->ColliderDI, c->ColliderTD, c->ColliderTI}) EXPECT_EQ(w->motorTorque, 0.0f);
  // The level is a fraction of the tank, 0 when dry and 1 when full, not an amount of fuel.
  EXPECT_EQ(c->getNaftaNivel(), 0.0f);
  c->CargarNafta();
  EXPECT_EQ(c->getNaftaNivel(), 1.0f);
}

TEST_F(JXControladorTest, GearsChangeOnRevolutionsAfterTheCooldownWithOneCueEach) {
  Armar();
  Audio::Reset();
  AudioRecorder& grabador = AudioRecorder::Install();
  auto* sonido = autoObj->AddComponent<JXSonido>();
  sonido->SetearDatos("V8", 8000);
  c->Sonido = sonido;
  c->Auto = nullptr;  // speeds are set by hand
  // Calls Update alone with a chosen deltaTime, so the test decides exactly how much of the
  // cooldown has passed and no physics runs in between.
  const auto cuadro = [&](float segundos) {
    Engine::Get().deltaTime = segundos;
    c->Update();
  };
  const auto cambios = [&] { return grabador.Contar(AudioRecorder::Tipo::OneShot, "event:/autos/V8/cambio"); };
  // Gear 3 at speed 0.5 drops straight to 1, once the cooldown has run.
  c->CambioActual = 3;
  c->Velocidad = 0.5f;
  // 0.4 s is too short for a change; with the next 0.2 s the total is 0.6 s and the change
  // happens. The later frames of 0.6 s are each long enough by themselves.
  cuadro(0.4f);
  EXPECT_EQ(c->CambioActual, 3);
  cuadro(0.2f);
  EXPECT_EQ(c->CambioActual, 1);
  EXPECT_EQ(cambios(), 1);
  cuadro(0.6f);  // already in 1 below speed 1: no change, no cue
  EXPECT_EQ(cambios(), 1);
  // Upshift strictly above the up revolutions.
  c->Velocidad = 30.0f * (7000.0f - 1000.0f) / 7000.0f;  // exactly 7000 in gear 1
  cuadro(0.6f);
  ASSERT_EQ(c->RPM, 7000);
  // Two frames per speed: the first brings the revolutions up to date and the second gives the
  // gearbox a chance to act on them.
  cuadro(0.6f);
  EXPECT_EQ(c->CambioActual, 1);
  // 29 gives about 7767 revolutions, above 7000, so gear 2 follows.
  c->Velocidad = 29.0f;
  cuadro(0.6f);
  cuadro(0.6f);
  EXPECT_EQ(c->CambioActual, 2);
  // The count is cumulative: one cue for the drop from 3 to 1 and one for the shift to 2.
  EXPECT_EQ(cambios(), 2);
  // Top gear at the cut: no upshift; gear 1 never shifts down.
  c->CambioActual = 4;
  c->Velocidad = 200.0f;
  cuadro(0.6f);
  cuadro(0.6f);
  EXPECT_EQ(c->CambioActual, 4);
  // 200 is beyond the top speed of 120, and the revolutions stay capped at the cut of 8000.
  EXPECT_EQ(c->RPM, 8000);
  c->CambioActual = 1;
  c->Velocidad = 2.0f;
  cuadro(0.6f);
  cuadro(0.6f);
  EXPECT_EQ(c->CambioActual, 1);
  EXPECT_EQ(c->RPM, 1467);  // idle plus 2/30 of the range in gear 1
  // Takes the recorder off again so that it does not receive sound from later tests.
  Audio::SetBackend(nullptr);
}

TEST_F(JXControladorTest, RevolutionsRoundHalfToEvenAndTheNeedleUsesAFloatRatio) {
  Armar();
  c->Auto = nullptr;
  // One gear with an empty speed list leaves the top speed of 4 as the only divisor, and idle 0
  // with a cut of 10 gives the small formula used below.
  c->SetearCaja(1, std::make_shared<std::vector<int>>(), 7, 3, 10, 0, false, 4);
  struct Caso {
    float velocidad;
    int rpm;  // 10 × v / 4: 2.5 → 2, 7.5 → 8, 0.5 → 0, 3.5 → 4
  };
  // The last row, 9.0, would give 22.5 and checks the cap at the cut.
  for (const Caso& k : {Caso{1.0f, 2}, Caso{3.0f, 8}, Caso{0.2f, 0}, Caso{1.4f, 4}, Caso{9.0f, 10}}) {
    c->Velocidad = k.velocidad;
    c->Update();
    EXPECT_EQ(c->RPM, k.rpm) << k.velocidad;
  }
  // The needle at half the cut stands half way.
  GameObject* aguja = GameObject::Create("Aguja", autoObj->transform);
  aguja->transform->SetLocalEulerAngles({10, 20, 225});
  c->SetearObjetos(nullptr, nullptr, nullptr, nullptr, nullptr, aguja->transform, nullptr, 225, -45, "");
  c->SetearCaja(1, std::make_shared<std::vector<int>>(), 7000, 3000, 8200, 0, false, 100);
  c->Velocidad = 50.0f;  // 4100 revolutions
  c->Update();
  ASSERT_EQ(c->RPM, 4100);
  const Vector3 e = aguja->transform->localEulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 0.01f);
  EXPECT_NEAR(e.y, 20.0f, 0.01f);
  // 4100 / 8200 is 0.5, and half way from 225 to -45 is 90. Integer division would give 0 and
  // leave the needle at 225. Adding 360 before fmod brings a negative reading into the same range.
  EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 90.0f, 0.01f);
}

TEST_F(JXControladorTest, SteeringTurnsTheFrontWheelsAndTheSteeringWheelAndDecaysToCentre) {
  Armar();
  GameObject* volante = GameObject::Create("Volante", autoObj->transform);
  volante->transform->SetLocalEulerAngles({-20, 0, 0});
  c->SetearObjetos(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, volante->transform, 0, 0, "");
  c->ApretarDireccionDerecha(0.3f);
  c->ApretarDireccionDerecha(0.3f);
  c->FixedUpdate();
  c->Update();
  // Presses add up, 0.3 + 0.3 = 0.6, and full steering is 25 degrees, so the front wheels stand at
  // 15.
  EXPECT_FLOAT_EQ(c->ColliderDD->steerAngle, 0.6f * 25.0f);
  EXPECT_FLOAT_EQ(c->ColliderDI->steerAngle, 0.6f * 25.0f);
  EXPECT_EQ(c->ColliderTD->steerAngle, 0.0f);
  const Vector3 e = volante->transform->localEulerAngles();
  // Euler angles read back within 0 to 360, so the tilt of -20 appears as 340.
  EXPECT_NEAR(e.x, 340.0f, 0.01f);  // the shell's tilt kept
  EXPECT_NEAR(e.z, 60.0f, 0.01f);
  // From 0.6, five presses of 0.5 would end at -1.9; the command stops at -1.
  for (int i = 0; i < 5; ++i) c->ApretarDireccionIzquierda(0.5f);
  EXPECT_EQ(c->Direccion, -1.0f);
  c->ApretarDireccion(3.0f);
  EXPECT_EQ(c->Direccion, 1.0f);
  float antes = c->Direccion;
  // Each release must bring the steering closer to the centre without reaching or crossing it,
  // even after thirty calls.
  for (int i = 0; i < 30; ++i) {
    c->SoltarDireccion(0.8f);
    EXPECT_GT(c->Direccion, 0.0f);
    EXPECT_LT(c->Direccion, antes);
    antes = c->Direccion;
  }
}

// A new session restarts the car: hold re-armed, limiter and reverse off,
// commands zeroed, first gear.
TEST_F(JXControladorTest, RutinaStartRestartsTheCar) {
  Armar(1);
  // Puts the car in the state after a start, so that the restart has something to re-arm.
  c->flagQuitSem = false;
  c->PonerLimitador(60);
  // Reverse is accepted only below 5, so the speed is lowered before asking for it.
  Velocidad(1);
  c->PonerReversa();
  c->ApretarAcelerador(1);
  c->ApretarFreno(1);
  c->ApretarDireccion(0.5f);
  c->CambioActual = 3;
  c->RutinaStart();
  EXPECT_TRUE(c->flagQuitSem);
  EXPECT_EQ(c->Limitador, 0.0f);
  EXPECT_FALSE(c->Reversa);
  EXPECT_EQ(c->Acelerador + c->Freno + c->Direccion, 0.0f);
  EXPECT_EQ(c->CambioActual, 1);
  // The brake the driver held before does not survive the restart.
  Sesion(TipoSesion::Serie, false);
  // The first step applies the hold again and the second releases it. A remembered press would
  // leave the brake at 1 here, as in the brake-held case of the first test.
  c->FixedUpdate();
  semaforo->carreraLargada = true;
  c->FixedUpdate();
  EXPECT_EQ(c->Freno, 0.0f);
}
