#include <set>

#include "AllocationCounter.h"
#include "PruebaManejo.h"
#include "platform/Input.h"
#include "platform/ScriptedInput.h"
#include "data/BDAutos.h"

// The default car on Toay's surfaces: it accelerates, stops, turns and
// slides like a racing car a player enjoys.
class ManejoEscena : public PruebaManejo {
 protected:
  void SetUp() override {
    PruebaManejo::SetUp();
    ASSERT_TRUE(Cargar("Toay", "115QX2023"));
  }
};

TEST_F(ManejoEscena, TheDefaultCarAcceleratesBrakesAndTurnsInItsRanges) {
  Poner(0);
  const float t100 = CeroACien();
  EXPECT_GE(t100, 3.5f);
  EXPECT_LE(t100, 6.0f);

  Poner(0);
  float rodadura = 0.0f;
  const float frenada = Frenada(150, rodadura);
  EXPECT_GE(frenada, 45.0f);
  EXPECT_LE(frenada, 70.0f);
  EXPECT_GT(rodadura, 0.5f) << "a wheel locked at full pedal";

  Poner(0);
  const float lateral = LateralPico(100);
  EXPECT_GE(lateral, 1.3f);
  EXPECT_LE(lateral, 2.2f);

  // On grass the car slides and slows.
  Poner(1);
  const float t100Pasto = CeroACien();
  Poner(1);
  const float lateralPasto = LateralPico(100);
  EXPECT_GT(t100Pasto, t100 * 1.1f);
  EXPECT_LT(lateralPasto, lateral * 0.75f);
}

TEST_F(ManejoEscena, OverdrivingSlidesTheCarAndLettingGoRecoversIt) {
  // A flick into full lock on full throttle at 130 km/h: the tail steps out
  // on asphalt, and the car turns half round on grass; let go, it straightens.
  struct Caso {
    int pad;
    float derrapeMinimo;  // degrees between heading and path
  };
  for (const Caso& k : {Caso{0, 15.0f}, Caso{1, 40.0f}}) {
    SCOPED_TRACE(k.pad);
    Poner(k.pad);
    float derrape = 0.0f, yaw = 0.0f, arriba = 0.0f;
    Trompo(130, 2.5f, derrape, yaw, arriba);
    EXPECT_GT(derrape, k.derrapeMinimo);
    EXPECT_LT(yaw, 0.2f);
    EXPECT_GT(arriba, 0.95f);
  }
}

// Every car reaches the top of its own gear chart (the drag's terminal speed
// is what the definition plans), within 5 %.
class VelocidadMaximaEscena : public PruebaManejo, public ::testing::WithParamInterface<const char*> {};

TEST_P(VelocidadMaximaEscena, EveryModelReachesItsChartsTopSpeed) {
  BDAutos bd;
  ASSERT_TRUE(BDAutos::Cargar(GetParam(), bd));
  std::set<std::string> vistos;
  for (const Auto& a : bd.autos) {
    if (!vistos.insert(a.prefab).second) continue;
    SCOPED_TRACE(a.prefab);
    Engine::Get().Reset();
    ASSERT_TRUE(Cargar("Toay", a.id, GetParam()));
    Poner(0);
    const float maxima = Maxima();
    EXPECT_NEAR(maxima, static_cast<float>(control->VelocidadMaxima), 0.05f * static_cast<float>(control->VelocidadMaxima));
  }
}

INSTANTIATE_TEST_SUITE_P(Categorias, VelocidadMaximaEscena, ::testing::Values("QX2023", "TP2023", "LeyendasQX"));

// The player's car driving in a race scene, from the keyboard, allocates
// nothing frame to frame.
TEST_F(ManejoEscena, DrivingAllocatesNothingPerFrame) {
  ScriptedInput& teclado = ScriptedInput::Install();
  Poner(0);
  autoObj->GetComponent<JXControles>()->enabled = true;
  teclado.Press(KeyCode::UpArrow);
  teclado.Press(KeyCode::LeftArrow);
  for (int i = 0; i < 200; ++i) Paso();  // gears, sound and dirt under way
  AllocationCounter allocations;
  for (int i = 0; i < 120; ++i) {
    if (i % 40 == 20) {
      teclado.Release(KeyCode::LeftArrow);
      teclado.Press(KeyCode::RightArrow);
    } else if (i % 40 == 0) {
      teclado.Release(KeyCode::RightArrow);
      teclado.Press(KeyCode::LeftArrow);
    }
    Frames(1, 1.0f / 60.0f);
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_GT(control->getVelocidad(), 30.0f);  // it did drive
  Input::SetBackend(nullptr);
}
