/*
 * Checks how the ground under each wheel changes the car: grip, lap validity, dirt, brakes and
 * bumps. The fixture builds a car over up to four patches whose material names are looked up in
 * the track's surface table, and the tests read the results from the wheel colliders, the lap
 * timer and the particle system. Speed is written by hand after the first frame, so each case
 * controls it exactly. The table lookup and the dirt emitter also have tests of their own, without
 * the car.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AutoDePrueba.h"
#include "platform/BoxCollider.h"
#include "platform/PhysicMaterial.h"
#include "platform/ParticleSystem.h"
#include "race/JXTiempos.h"
#include "vehicle/JXParticula.h"
#include "vehicle/JXSuperficies.h"

// A row matches when its name plus " (Instance)" equals the material's name exactly. Pasto stands
// twice in the table and the expected grip is 0.5, so the first row wins over the later 0.9.
TEST(JXSuperficieTabla, TheFirstRowWhoseInstanceNameMatchesWinsElseTheOffTrackFallback) {
  const std::vector<JXSuperficie> tabla = {JXSuperficie("Asfalto", 1.0f, 0, 0, false, Color::black()),
                                           JXSuperficie("Pasto", 0.5f, 0, 2, true, Color(0.4f, 0.4f, 0.2f)),
                                           JXSuperficie("Pasto", 0.9f, 0, 0, false, Color::white())};
  struct Caso {
    const char* material;
    const char* fila;
    float grip;
  };
  // The bare name, the lower-case one and the one with a trailing space all miss and get the NOVOR
  // row, whose grip of 1 leaves a wheel's stiffness as it was.
  for (const Caso& k : {Caso{"Pasto (Instance)", "Pasto", 0.5f}, Caso{"Asfalto (Instance)", "Asfalto", 1.0f},
                        Caso{"Pasto", "NOVOR", 1.0f}, Caso{"Barro (Instance)", "NOVOR", 1.0f},
                        Caso{"pasto (Instance)", "NOVOR", 1.0f}, Caso{"Pasto (Instance) ", "NOVOR", 1.0f}}) {
    const JXSuperficie s = JXSuperficies::getSuperficieXNombre(tabla, k.material);
    EXPECT_EQ(s.getNombre(), k.fila) << k.material;
    EXPECT_FLOAT_EQ(s.getGrip(), k.grip) << k.material;
  }
  const JXSuperficie novor = JXSuperficies::Novor();
  EXPECT_TRUE(novor.esInvalida());
  EXPECT_EQ(novor.getSaltos(), 0.0f);
  EXPECT_FALSE(novor.getParticulas());
  EXPECT_EQ(novor.getColorParticulas(), Color(0, 0, 0, 1));
}

// A car on four ground patches, one per wheel (none: that wheel hangs in the air).
class JXSuperficiesTest : public AutoDePrueba {
 protected:
  // Takes four entries in the order DD, DI, TD, TI, the order of the ruedas array below; a null
  // entry makes no patch.
  void Poner(const std::vector<const char*>& suelos) {
    Armar();
    JXSuperficie asfalto("Asfalto", 1.0f, 0, 0, false, Color::black());
    // Asphalt and kerb are marked as track here; the grass and gravel rows are not, and the lap
    // checks below depend on that difference.
    asfalto.valido = true;
    JXSuperficie piano("Piano", 0.9f, 0, 0, false, Color::red());
    piano.valido = true;
    pista->superficies = {asfalto, piano, JXSuperficie("Pasto", 0.5f, 0, 2, true, Color(0.4f, 0.4f, 0.2f)),
                          JXSuperficie("Grava", 0.3f, 0, 0, true, Color(0.8f, 0.7f, 0.5f))};
    rb->useGravity = true;
    rb->mass = 1000.0f;
    const Vector3 pos[4] = {{0.8f, 0.45f, 1.3f}, {-0.8f, 0.45f, 1.3f}, {0.8f, 0.45f, -1.3f}, {-0.8f, 0.45f, -1.3f}};
    WheelCollider* ruedas[4] = {c->ColliderDD, c->ColliderDI, c->ColliderTD, c->ColliderTI};
    for (int i = 0; i < 4; ++i) {
      ruedas[i]->transform()->localPosition = pos[i];
      ruedas[i]->radius = 0.33f;
      ruedas[i]->suspensionDistance = 0.2f;
      ruedas[i]->sidewaysFriction.stiffness = 1.5f;
      if (!suelos[static_cast<size_t>(i)]) continue;
      GameObject* g = GameObject::Create(std::string("Suelo") + std::to_string(i));
      auto* caja = g->AddComponent<BoxCollider>();
      // A box 1 m high centred at -0.5 has its top at y = 0. At 1.2 m wide, patches centred on x =
      // 0.8 and -0.8 leave a 0.4 m gap, so no wheel stands on its neighbour's ground.
      caja->size = {1.2f, 1.0f, 1.2f};
      caja->center = {0, -0.5f, 0};
      caja->SetMaterial(PhysicMaterial(suelos[static_cast<size_t>(i)]));
      g->transform->localPosition = {pos[i].x, 0, pos[i].z};
    }
    // Puts the wheel mounts 0.5 m above the patches, within the 0.53 m of radius plus suspension
    // travel.
    rb->SetPosition({0, 0.05f, 0});
    GameObject* sensor = GameObject::Create("Sensor", autoObj->transform);
    tiempos = sensor->AddComponent<JXTiempos>();
    GameObject* tierraObj = GameObject::Create("Tierra", autoObj->transform);
    particulas = tierraObj->AddComponent<ParticleSystem>();
    tierra = tierraObj->AddComponent<JXParticula>();
    tierra->autoRB = rb;
    sup = autoObj->AddComponent<JXSuperficies>();
    sup->tierra = tierra;
    c->SetearPotencias(500, 2000, 0.5f, 100, 0.01f);
    Frames(1, 0.02f);
    c->Auto = nullptr;  // the speed the surfaces read is set by hand
    c->Velocidad = 0.0f;
    Frames(10, 0.02f);
  }
  JXTiempos* tiempos = nullptr;
  ParticleSystem* particulas = nullptr;
  JXParticula* tierra = nullptr;
  JXSuperficies* sup = nullptr;
};

// Expected stiffness is the wheel's own 1.5 times the row's grip: 1.5 × 0.5 = 0.75 on grass, 1.5 ×
// 0.3 = 0.45 on gravel. It still holds after eleven frames because the original is kept in
// gRuedaDD; scaling the current value each frame would shrink it towards zero.
TEST_F(JXSuperficiesTest, AllFourWheelsOffTrackInvalidateTheLapAndScaleTheirGrip) {
  Poner({"Pasto", "Pasto", "Grava", "Barro"});
  EXPECT_TRUE(tiempos->offTracks);
  EXPECT_FLOAT_EQ(sup->gRuedaDD, 1.5f);
  EXPECT_FLOAT_EQ(c->ColliderDD->sidewaysFriction.stiffness, 0.75f);
  EXPECT_FLOAT_EQ(c->ColliderTD->sidewaysFriction.stiffness, 0.45f);
  EXPECT_FLOAT_EQ(c->ColliderTI->sidewaysFriction.stiffness, 1.5f);  // unknown ground: unchanged
  EXPECT_FLOAT_EQ(c->ColliderDD->forwardFriction.stiffness, 1.0f);   // forward grip left alone
  // Dirt: three wheels throw it, in the colour of the last one (DD, DI, TD, TI order).
  EXPECT_EQ(sup->particulasEnTierra, 3);
  EXPECT_EQ(sup->colorTierra, Color(0.8f, 0.7f, 0.5f));
  EXPECT_TRUE(particulas->emissionEnabled);
  // The row's colour arrives with its alpha lowered to 0.1, the same value PonerColor gives in the
  // particle test below.
  EXPECT_EQ(particulas->startColor, Color(0.8f, 0.7f, 0.5f, 0.1f));
  // Brakes reach the grounded wheels.
  c->ApretarFreno(1);
  Frames(2, 0.02f);
  EXPECT_FLOAT_EQ(c->ColliderDD->brakeTorque, 1000.0f);
  EXPECT_FLOAT_EQ(c->ColliderTI->brakeTorque, 1000.0f);
}

TEST_F(JXSuperficiesTest, OneWheelOnTrackOrInTheAirKeepsTheLapValid) {
  for (const std::vector<const char*>& suelos :
       {std::vector<const char*>{"Pasto", "Pasto", "Piano", "Pasto"}, std::vector<const char*>{"Pasto", "Pasto", "Pasto", nullptr}}) {
    // Clears the world so the second car is not built among the first one's patches. After the
    // loop the fixture's pointers belong to the second scene, whose TI wheel hangs in the air, and
    // the brake checks rely on that.
    Engine::Get().Reset();
    Poner(suelos);
    EXPECT_FALSE(tiempos->offTracks);
  }
  // The wheel in the air keeps its brake and height; the others take theirs.
  c->ApretarFreno(1);
  Frames(1, 0.02f);
  EXPECT_FALSE(c->ColliderTI->isGrounded());
  EXPECT_EQ(c->ColliderTI->brakeTorque, 0.0f);
  EXPECT_GT(c->ColliderTD->brakeTorque, 0.0f);
}

// Grass has a bumpiness of 2 here. Its ceiling is 0.025 at 30 and 0.05 at 90, so three times the
// speed gives twice the lift, and a standing car gets none.
TEST_F(JXSuperficiesTest, BumpsLiftTheMountByUpToAQuarterOfBumpinessPerCentAtSpeed) {
  Poner({"Pasto", "Asfalto", "Pasto", "Pasto"});
  struct Caso {
    float velocidad, tope;
  };
  for (const Caso& k : {Caso{30.0f, 0.025f}, Caso{90.0f, 0.05f}, Caso{0.0f, 0.0f}}) {
    SCOPED_TRACE(k.velocidad);
    c->Velocidad = k.velocidad;
    float maxima = 0.0f, minima = 1.0f;
    // Update is called directly, so no physics step moves the car between draws. If the draws are
    // spread evenly, the chance that all 200 stay below 80 % of the ceiling is about 4e-20.
    for (int i = 0; i < 200; ++i) {
      sup->Update();
      const float lift = c->ColliderDD->transform()->localPosition.y - sup->pRuedaDD;
      maxima = std::max(maxima, lift);
      minima = std::min(minima, lift);
      EXPECT_EQ(c->ColliderDI->transform()->localPosition.y, sup->pRuedaDI);  // asphalt: no bumps
    }
    EXPECT_GE(minima, 0.0f);
    EXPECT_LE(maxima, k.tope + 1e-6f);
    if (k.tope > 0.0f) {
      EXPECT_GT(maxima, k.tope * 0.8f);  // the whole range is drawn
    }
    EXPECT_EQ(c->ColliderDD->transform()->localPosition.x, 0.8f);
  }
}

// The expected rates follow (km/h - 40) / 16 held between 0 and 10: 120 gives 5, 200 gives 10 and
// 300 stays at 10. The particles' start speed has no such limit and keeps growing as km/h / 8.
TEST(JXParticulaTest, DirtStartsAtFortyAndReachesTenASecondAtTwoHundred) {
  Engine::Get().Reset();
  GameObject* o = GameObject::Create("Tierra");
  auto* p = o->AddComponent<ParticleSystem>();
  auto* rb = GameObject::Create("Auto")->AddComponent<Rigidbody>();
  rb->useGravity = false;
  auto* t = o->AddComponent<JXParticula>();
  t->autoRB = rb;
  Engine::Get().Frame(0.02f);
  struct Caso {
    float kmh, tasa;
  };
  for (const Caso& k : {Caso{30, 0}, Caso{40, 0}, Caso{120, 5}, Caso{200, 10}, Caso{300, 10}}) {
    rb->SetVelocity({0, 0, k.kmh / 3.6f});
    t->FixedUpdate();
    EXPECT_NEAR(p->rateOverTime, k.tasa, 1e-4f) << k.kmh;
    EXPECT_NEAR(p->startSpeed, k.kmh / 8.0f, 1e-3f);
  }
  t->Pausarla();
  EXPECT_FALSE(p->emissionEnabled);
  t->DarlePlay();
  EXPECT_TRUE(p->emissionEnabled);
  t->PonerColor(Color(1, 0, 0, 1));
  EXPECT_EQ(t->obtenerColor(), Color(1, 0, 0, 0.1f));
  Engine::Get().Reset();
}
