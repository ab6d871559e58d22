/*
 * Checks the movements that are for show: camera sway, inertia shift, detail levels and the
 * driver's steering pose. Most tests build a small hierarchy, set the body's velocity, a distance
 * or the steering by hand, step the component and read the resulting transform. Components that
 * average over past steps are stepped an exact number of times, because the expected values depend
 * on how full their window is.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "AutoDePrueba.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Quaternion.h"
#include "vehicle/JXCamaras.h"
#include "vehicle/JXLods.h"
#include "vehicle/JXPiloto.h"
#include "vehicle/MovimientoInercia.h"

using MovimientoCosmeticoTest = AutoDePrueba;

// The chase camera's pivot turns with the average yaw rate of the last 20
// steps; the camera keeps the pose the rig gave it under the pivot.
TEST_F(MovimientoCosmeticoTest, TheSwaySettlesOnTheAverageYawRateAndReturnsToZero) {
  Armar();
  GameObject* grupo = GameObject::Create("Camaras", autoObj->transform);
  GameObject* pivote = GameObject::Create("Pivote", grupo->transform);
  GameObject* lente = GameObject::Create("Lente", pivote->transform);
  lente->transform->localPosition = {0, 2, -6};
  lente->transform->SetLocalEulerAngles({10, 0, 0});
  auto* camaras = autoObj->AddComponent<JXCamaras>();
  camaras->camaras = grupo;
  camaras->fuerzaLateral = 10.0f;
  camaras->fuerzaTilteo = 2.0f;
  Frames(1, 0.02f);
  rb->SetAngularVelocity({0, 0.5f, 0});
  for (int i = 0; i < 10; ++i) camaras->FixedUpdate();
  // Ten samples of 0.5 rad/s in a window of 20 average 0.25, so the slots not yet filled count as
  // zero.
  EXPECT_NEAR(pivote->transform->localEulerAngles().y, 0.25f * 10.0f, 1e-3f);  // half the window so far
  for (int i = 0; i < 10; ++i) camaras->FixedUpdate();
  const float asentado = pivote->transform->localEulerAngles().y;
  camaras->FixedUpdate();
  // With the window full the average is 0.5: times fuerzaLateral 10 it gives 5 degrees of turn,
  // times fuerzaTilteo 2 it gives 1 degree of tilt.
  EXPECT_NEAR(asentado, 5.0f, 1e-3f);
  EXPECT_NEAR(pivote->transform->localEulerAngles().y, asentado, 1e-4f);
  EXPECT_NEAR(pivote->transform->localEulerAngles().z, 1.0f, 1e-3f);
  EXPECT_EQ(lente->transform->localPosition, Vector3(0, 2, -6));
  EXPECT_NEAR(lente->transform->localEulerAngles().x, 10.0f, 1e-3f);
  rb->SetAngularVelocity(Vector3::zero());
  // Twenty steps at rest push every old sample out; fewer would leave some sway behind.
  for (int i = 0; i < 20; ++i) camaras->FixedUpdate();
  EXPECT_NEAR(Quaternion::Angle(pivote->transform->localRotation, Quaternion::identity()), 0.0f, 1e-3f);
}

TEST_F(MovimientoCosmeticoTest, InertiaClampsAndSmoothsEachAxis) {
  EXPECT_EQ(MovimientoInercia::Limitar(5, -1, 1), 1);
  EXPECT_EQ(MovimientoInercia::Limitar(-5, -1, 1), -1);
  EXPECT_EQ(MovimientoInercia::Limitar(0, 1, -1), 1);  // an inverted range gives the minimum
  MovimientoInercia::Cola cola;
  // A window of 0 turns smoothing off: the value comes straight back and nothing is queued.
  EXPECT_EQ(MovimientoInercia::Suavizar(cola, 0, 3.0f), 3.0f);
  EXPECT_TRUE(cola.empty());
  EXPECT_EQ(MovimientoInercia::Suavizar(cola, 5, 2.0f), 2.0f);  // the first output is the value itself
  for (float v : {4.0f, 6.0f, 8.0f, 10.0f}) MovimientoInercia::Suavizar(cola, 5, v);
  // The queue has seen 2, 4, 6, 8, 10 and 12. The 2 drops out, leaving 40 / 5 = 8.
  EXPECT_EQ(MovimientoInercia::Suavizar(cola, 5, 12.0f), 8.0f);  // mean of the last five
  EXPECT_EQ(cola.size(), 5u);

  Armar();
  GameObject* pivote = GameObject::Create("Inercia", autoObj->transform);
  auto* m = autoObj->AddComponent<MovimientoInercia>();
  m->objeto = pivote->transform;
  m->Auto = rb;
  m->FuerzaFrontal = 0.01f;
  m->FrontalMin = -0.05f;
  m->FrontalMax = 0.05f;
  m->FuerzaLateral = 2.0f;
  m->LateralMin = -0.1f;
  m->LateralMax = 0.1f;
  m->FuerzaVertical = 1.0f;
  m->VerticalMin = -0.1f;
  m->VerticalMax = 0.1f;
  // The forward shift would be 100 × 0.01 = 1 and is cut to FrontalMax. The other two are rate ×
  // force / 100, so 3 × 2 / 100 = 0.06 and 1 × 1 / 100 = 0.01, both inside their ±0.1 limits.
  rb->SetVelocity({0, 0, 2});
  rb->SetAngularVelocity({1, 3, 0});
  m->FixedUpdate();
  // 2 m/s in one step is 100 m/s² (clamped), 3 rad/s of yaw 0.06, 1 rad/s of pitch 0.01.
  EXPECT_NEAR(pivote->transform->localPosition.z, 0.05f, 1e-6f);
  EXPECT_NEAR(pivote->transform->localPosition.x, 0.06f, 1e-6f);
  EXPECT_NEAR(pivote->transform->localPosition.y, 0.01f, 1e-6f);
}

TEST_F(MovimientoCosmeticoTest, LodsSwitchAtTheDistanceFromTheActiveCamera) {
  GameObject* camara = GameObject::Create("Camara");
  camara->AddComponent<Camera>();
  GameObject* objeto = GameObject::Create("Auto");
  auto* lods = objeto->AddComponent<JXLods>();
  lods->lod0 = GameObject::Create("Detalle", objeto->transform);
  lods->lod1 = GameObject::Create("Simple", objeto->transform);
  lods->Distancia0a1 = 50.0f;
  // The camera stays at the origin, so z is the distance. Exactly 50 already shows the simple
  // model, and 10 comes last because the check without a camera expects that value to remain.
  for (float d : {49.9f, 50.0f, 10.0f}) {
    objeto->transform->localPosition = {0, 0, d};
    lods->FixedUpdate();
    EXPECT_EQ(lods->lod1->activeSelf(), d >= 50.0f) << d;
    EXPECT_EQ(lods->lod0->activeSelf(), d < 50.0f) << d;
  }
  // Without a camera the last distance stands.
  camara->SetActive(false);
  objeto->transform->localPosition = {0, 0, 500};
  lods->FixedUpdate();
  EXPECT_FLOAT_EQ(lods->Distancia, 10.0f);
}

TEST_F(MovimientoCosmeticoTest, TheDriverPoseFollowsTheSteeringOnTheClampedClip) {
  struct Caso {
    float d, t;
  };
  // Centred steering rests at 40/70 of the clip and full left reaches its end. The two right-hand
  // points lie on 30·d / 70, so 0.5 gives 15/70.
  for (const Caso& k : {Caso{0.0f, 40.0f / 70.0f}, Caso{1.0f, 30.0f / 70.0f}, Caso{-1.0f, 1.0f}, Caso{0.5f, 15.0f / 70.0f}})
    EXPECT_NEAR(JXPiloto::Tiempo(k.d), k.t, 1e-6f) << k.d;
  Armar();
  GameObject* figura = GameObject::Create("Figura");
  GameObject* brazo = GameObject::Create("Brazo", figura->transform);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = JXPiloto::kClip;
  clip->loop = true;  // a looping clip must not wrap at full lock
  // The arm rises from 0 to 1 over one second, so its height reads out the clip time directly.
  // Full left asks for time 1.0, where wrapping would put the arm back at 0.
  clip->pistas.push_back({"Brazo", {{0.0f, {0, 0, 0}, Quaternion::identity()}, {1.0f, {0, 1, 0}, Quaternion::identity()}}});
  auto* anim = figura->AddComponent<Animator>();
  anim->clips.push_back(clip);
  auto* piloto = autoObj->AddComponent<JXPiloto>();
  piloto->piloto = anim;
  piloto->auto_ = c;
  Frames(1, 0.02f);
  // The clip does not run by itself; the pose changes when the steering does.
  EXPECT_EQ(anim->speed, 0.0f);
  c->ApretarDireccion(-1.0f);
  Frames(1, 0.02f);
  EXPECT_NEAR(brazo->transform->localPosition.y, 1.0f, 1e-5f);
  c->ApretarDireccion(0.0f);
  Frames(1, 0.02f);
  EXPECT_NEAR(brazo->transform->localPosition.y, 40.0f / 70.0f, 1e-5f);
}
