#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "data/Claves.h"
#include "platform/Time.h"
#include "race/ManagerPistaFixture.h"

namespace {

// A stretch of identical frames.
struct Tramo {
  float dt;  // seconds per frame
  int cuadros;
};

class JXSemaforoTest : public ManagerPistaFixture {
 protected:
  // The lights run on the frame's clock, which the engine caps at what a
  // frame's physics steps carry: these frames are carried whole.
  void Frames(int n, float dt) {
    Engine::Get().maxStepsPerFrame = 1000;
    ManagerPistaFixture::Frames(n, dt);
  }
  // A race without the weekend: the lights run from the first frame.
  void ArmarFinal() {
    Claves::Sesion.Guardar(1);
    Claves::OpcionesTipoCarrera.Guardar(0);
    Armar();
  }
  void Correr(std::initializer_list<Tramo> tramos) {
    for (const Tramo& t : tramos) Frames(t.cuadros, t.dt);
  }
  void Esperar(int estado, bool largada, int encendidas) {
    EXPECT_EQ(semaforo->estadoSemaforo, estado);
    EXPECT_EQ(semaforo->getEstadoSemaforo(), estado);
    EXPECT_EQ(semaforo->carreraLargada, largada);
    EXPECT_EQ(semaforo->getCarreraLargada(), largada);
    EXPECT_EQ(Encendidas(), encendidas);
  }
};

constexpr float e = 1.0f / 64.0f;  // a short frame that sums exactly

struct Limite {
  std::vector<Tramo> cuadros;
  float tiempo;  // the clock after those frames
  int estado;
  bool largada;
  int encendidas;
};

TEST_F(JXSemaforoTest, LightStatesOnAndBesideEveryBoundary) {
  const Limite casos[] = {
      {{{e, 191}}, 3.0f - e, 0, false, 0},
      {{{e, 192}}, 3.0f, 0, false, 0},
      {{{e, 193}}, 3.0f + e, 1, false, 1},
      {{{0.25f, 12}, {0.25f, 1}}, 3.25f, 1, false, 1},
      {{{e, 256}}, 4.0f, 1, false, 1},
      {{{e, 257}}, 4.0f + e, 2, false, 2},
      {{{e, 320}}, 5.0f, 2, false, 2},
      {{{e, 321}}, 5.0f + e, 3, false, 3},
      {{{e, 384}}, 6.0f, 3, false, 3},
      {{{0.25f, 24}}, 6.0f, 3, false, 3},
      {{{e, 385}}, 6.0f + e, 4, false, 4},
      {{{e, 511}}, 8.0f - e, 4, false, 4},
      {{{e, 512}}, 8.0f, 4, false, 4},
      {{{0.25f, 32}}, 8.0f, 4, false, 4},
      {{{0.25f, 32}, {0.01f, 1}}, 8.01f, 0, true, 0},
      {{{e, 513}}, 8.0f + e, 0, true, 0},
      {{{e, 607}}, 9.5f - e, 0, true, 0},
      {{{e, 608}}, 9.5f, 0, true, 0},
      {{{e, 609}}, 9.5f + e, 5, true, 0},
      {{{0.25f, 38}, {0.25f, 1}}, 9.75f, 5, true, 0},
  };
  for (const Limite& c : casos) {
    SCOPED_TRACE(testing::Message() << "t = " << c.tiempo);
    Engine::Get().Reset();
    ArmarFinal();
    for (const Tramo& t : c.cuadros) Frames(t.cuadros, t.dt);
    ASSERT_FLOAT_EQ(semaforo->tiempo, c.tiempo);
    Esperar(c.estado, c.largada, c.encendidas);
  }
}

TEST_F(JXSemaforoTest, TheStartStaysGivenOnceTheSequenceIsOver) {
  ArmarFinal();
  Correr({{e, 609}});
  Esperar(5, true, 0);
  Correr({{0.25f, 400}});  // the rest of a long final
  Esperar(5, true, 0);
}

TEST_F(JXSemaforoTest, ALongFrameStillGivesTheStartAndShowsTheLightsItSkippedTo) {
  struct Largo {
    std::vector<Tramo> cuadros;
    int estado;
    bool largada;
    int encendidas;
  };
  const Largo casos[] = {
      {{{10.0f, 1}}, 5, true, 0},                  // the whole window in the first frame
      {{{0.25f, 24}, {3.75f, 1}}, 5, true, 0},     // 6 → 9.75 with the row lit
      {{{0.25f, 32}, {1.75f, 1}}, 5, true, 0},     // 8 (still held) → 9.75
      {{{0.25f, 31}, {2.0f, 1}}, 5, true, 0},      // 7.75 → 9.75
      {{{0.25f, 8}, {7.0f, 1}}, 0, true, 0},       // 2 → 9: into the lights-out window
      {{{7.0f, 1}}, 4, false, 4},                  // 0 → 7: the full row at once
      {{{0.25f, 14}, {2.0f, 1}}, 3, false, 3},     // 3.5 → 5.5: the second light is not skipped
  };
  for (const Largo& c : casos) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - casos));
    Engine::Get().Reset();
    ArmarFinal();
    for (const Tramo& t : c.cuadros) Frames(t.cuadros, t.dt);
    Esperar(c.estado, c.largada, c.encendidas);
  }
}

TEST_F(JXSemaforoTest, PracticeAndQualifyingRunTheClockWithNoLightsAndNoStart) {
  for (int modo : {0, 3}) {  // practice; championship (qualifying first)
    SCOPED_TRACE(modo);
    Engine::Get().Reset();
    Claves::Sesion.Guardar(modo);
    Armar();
    for (int i = 0; i < 48; ++i) {
      Frames(1, 0.25f);
      ASSERT_EQ(Encendidas(), 0);
      ASSERT_FALSE(semaforo->carreraLargada);
      ASSERT_EQ(semaforo->estadoSemaforo, 0);
    }
    EXPECT_FLOAT_EQ(semaforo->tiempo, 12.0f);
    EXPECT_EQ(semaforo->tipoSesion, modo);
  }
}

TEST_F(JXSemaforoTest, PauseHoldsTheLights) {
  ArmarFinal();
  Correr({{0.25f, 28}});  // 7 s: full row
  Time::SetTimeScale(0.0f);
  Correr({{0.25f, 100}});
  EXPECT_FLOAT_EQ(semaforo->tiempo, 7.0f);
  Esperar(4, false, 4);
  Time::SetTimeScale(1.0f);
  Correr({{0.25f, 5}});
  Esperar(0, true, 0);
}

TEST_F(JXSemaforoTest, ResetWithdrawsTheStartAtOnceAndKeepsTheState) {
  // Championship weekend: qualifying, then the heat, then the final.
  Claves::Sesion.Guardar(3);
  Armar();
  Correr({{0.25f, 40}});
  sesion->SiguienteSesion();  // heat
  ASSERT_EQ(sesion->sesionActual, TipoSesion::Serie);
  Correr({{0.25f, 34}});  // 8.5 s: lights out, start given
  Esperar(0, true, 0);

  semaforo->ResetSemaforo();  // withdrawn inside the lights-out window
  EXPECT_EQ(semaforo->tiempo, 0.0f);
  Esperar(0, false, 0);

  Correr({{0.25f, 40}});  // the heat's lights run again to the end
  Esperar(5, true, 0);
  sesion->SiguienteSesion();  // final
  ASSERT_EQ(sesion->sesionActual, TipoSesion::Final);
  Esperar(5, false, 0);  // held at once; the state stays 5 ...
  Correr({{e, 192}});
  Esperar(5, false, 0);  // ... until the first light at 3 s
  Correr({{e, 1}});
  Esperar(1, false, 1);
  Correr({{e, 320}});
  Esperar(0, true, 0);
}

TEST_F(JXSemaforoTest, LightsWithoutASequencerOnlyRunTheirClock) {
  GameObject* solo = GameObject::Create("Semaforo");
  auto* luces = solo->AddComponent<JXSemaforo>();
  GameObject* rojo = GameObject::Create("Rojo0", solo->transform);
  luces->semaforoRojo0 = rojo;  // the other three are not set
  Frames(40, 0.25f);
  EXPECT_FLOAT_EQ(luces->tiempo, 10.0f);
  EXPECT_FALSE(rojo->activeSelf());
  EXPECT_FALSE(luces->carreraLargada);
}

}  // namespace
