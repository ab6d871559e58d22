#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/Claves.h"
#include "hud/HUDFixture.h"
#include "hud/ProximidadAlAuto.h"
#include "platform/Engine.h"
#include "platform/Transform.h"

namespace {

class ProximidadAlAutoTest : public HUDFixture {
 protected:
  // An AI car at a position, facing the same way as the player (+z).
  GameObject* IA(Vector3 pos, float rumbo = 0.0f) {
    GameObject* o = GameObject::Create("IA");
    o->tag = "AutoIA";
    o->transform->SetPosition(pos);
    o->transform->SetEulerAngles({0, rumbo, 0});
    return o;
  }
  void Armar() {
    ArmarHUD();
    flechas = autoObj->GetComponent<ProximidadAlAuto>();
  }
  std::vector<float> Distancias() const {
    std::vector<float> d;
    for (const AutoYDistancia& e : flechas->autosDistancia) d.push_back(e.distancia);
    return d;
  }
  bool Visible(int i) const { return flechas->flechitasHUD[static_cast<std::size_t>(i)]->activeSelf(); }
  float Opacidad(int i) const {
    return flechas->flechitasHUD[static_cast<std::size_t>(i)]->transform->GetChild(0)->gameObject->GetComponent<UIImage>()->color.a;
  }
  float Giro(int i) const {
    float z = flechas->flechitasHUD[static_cast<std::size_t>(i)]->transform->localEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
  }
  ProximidadAlAuto* flechas = nullptr;
};

TEST_F(ProximidadAlAutoTest, SelectsTheFourNearestCarsBehindNearestFirst) {
  GameObject* a = IA({0, 0, -10});
  IA({0, 0, -6});
  IA({0, 0, -19});
  IA({0, 0, -30});
  GameObject* e = IA({0, 0, -8});
  IA({0, 0, -0.5f});   // exactly 0.5 behind along its own axis: not a candidate
  IA({3, 0, 0});       // level
  IA({0, 0, 12});      // ahead
  IA({0, 0, -40}, 180);  // behind but facing the other way: the player is behind it
  Armar();
  Frames(1);
  EXPECT_EQ(Distancias(), (std::vector<float>{6, 8, 10, 19}));
  // Equal distances keep the order in which the cars were found.
  e->transform->SetPosition({0, 0, -10});
  Frames(1);
  ASSERT_EQ(Distancias(), (std::vector<float>{6, 10, 10, 19}));
  EXPECT_EQ(flechas->autosDistancia[1].auto_, a);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Visible(i));
}

TEST_F(ProximidadAlAutoTest, ArrowsPointAtTheCarAndFadeWithDistance) {
  struct Caso {
    Vector3 pos;
    float opacidad;
    float giro;  // arrow's angle on screen, degrees (positive: counter-clockwise)
  };
  const Caso casos[] = {
      {{0, 0, -19}, 0.5f, 180.0f},
      {{0, 0, -4}, 1.0f, 180.0f},
      {{0, 0, -33}, 0.0f, 180.0f},
      {{5, 0, -5}, 1.0f - (std::sqrt(50.0f) - 5.0f) / 28.0f, -135.0f},  // behind on the right: arrow to the lower right
      {{-5, 0, -5}, 1.0f - (std::sqrt(50.0f) - 5.0f) / 28.0f, 135.0f},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.pos.x << "," << c.pos.z);
    Engine::Get().Reset();
    IA(c.pos);
    Armar();
    Frames(1);
    ASSERT_TRUE(Visible(0));
    EXPECT_NEAR(Opacidad(0), c.opacidad, 1e-5f);
    EXPECT_NEAR(std::abs(Giro(0)) == 180.0f ? 180.0f : Giro(0), c.giro, 1e-3f);
    const Color col = flechas->flechitasHUD[0]->transform->GetChild(0)->gameObject->GetComponent<UIImage>()->color;
    EXPECT_EQ(col.r, 1.0f);
    EXPECT_EQ(col.g, 0.0f);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(Visible(i));
  }
}

// Nothing is drawn in a headless run: the arrows are left as they are.
TEST_F(ProximidadAlAutoTest, AHeadlessRunLeavesTheArrowsAlone) {
  IA({0, 0, -6});
  Armar();
  Engine::Get().drawsFrames = false;
  Frames(1);
  EXPECT_TRUE(flechas->autosDistancia.empty());
  Engine::Get().drawsFrames = true;
  Frames(1);
  EXPECT_EQ(Distancias(), (std::vector<float>{6}));
  EXPECT_TRUE(Visible(0));
}

TEST_F(ProximidadAlAutoTest, ACarTwentyUnitsToTheSideKeepsItsSlotDark) {
  IA({20, 0, -3});     // nearest, but 20 to the side
  IA({19.9f, 0, -8});  // just inside the limit
  IA({0, 0, -25});
  Armar();
  Frames(1);
  ASSERT_EQ(flechas->autosDistancia.size(), 3u);
  EXPECT_FALSE(Visible(0)) << "its slot stays hidden";
  EXPECT_TRUE(Visible(1));
  EXPECT_TRUE(Visible(2));
  EXPECT_FALSE(Visible(3)) << "the next slot does not take its place";
}

TEST_F(ProximidadAlAutoTest, OnlyAsManyArrowsAsThereAreDecoys) {
  for (int i = 1; i <= 4; ++i) IA({0, 0, -5.0f * i});
  Armar();
  flechas->señuelosFlechitas.resize(2);
  Frames(1);
  EXPECT_EQ(flechas->autosDistancia.size(), 4u);
  EXPECT_TRUE(Visible(0));
  EXPECT_TRUE(Visible(1));
  EXPECT_FALSE(Visible(2));
  EXPECT_FALSE(Visible(3));
}

TEST_F(ProximidadAlAutoTest, CarsParkedInTheirBoxesDuringQualifyingGetNoArrow) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);  // the weekend opens with qualifying
  IA({0, 0, -10});
  IA({4, 0, -12});
  Armar();
  Frames(1);  // the track manager collects its (here missing) boxes at start
  managerPista->boxes = {{{4, 0, -12}, {}}};
  Frames(1);
  ASSERT_EQ(sesion->sesionActual, TipoSesion::Clasificacion);
  EXPECT_EQ(Distancias(), std::vector<float>{10});
  sesion->SesionSerie();  // on the grid of a heat every car counts
  Frames(1);
  EXPECT_EQ(flechas->autosDistancia.size(), 2u);
}

}  // namespace
