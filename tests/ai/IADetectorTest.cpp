#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "ai/IADetector.h"
#include "ai/IADetectorV3.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/RaycastHit.h"
#include "platform/Rigidbody.h"

namespace {

constexpr int kCapa = 8;

class IADetectorTest : public EngineFixture {
 protected:
  // A car body: a rigid body without gravity and a 2 × 1 × 4 box on a child.
  static GameObject* Cuerpo(const char* nombre, const Vector3& pos, const Vector3& velocidad = {}) {
    GameObject* o = GameObject::Create(nombre);
    o->transform->SetPosition(pos);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity(velocidad);
    GameObject* caja = GameObject::Create("Caja", o->transform);
    caja->layer = kCapa;
    caja->AddComponent<BoxCollider>()->size = {2, 1, 4};
    return o;
  }
  IADetector* Detector(GameObject* propio, float z) {
    GameObject* n = GameObject::Create("Detector", propio->transform);
    n->transform->localPosition = {0, 0, z};
    auto* d = n->AddComponent<IADetector>();
    d->layerCandidata = kCapa;
    d->rbAuto = propio->GetComponent<Rigidbody>();
    d->distanciaMinPermitida = 10.0f;
    d->distanciaMaxPermitida = 30.0f;
    d->curvaFrenoDistancia = AnimationCurve::Linear(0, 0.9f, 1, 0.1f);
    return d;
  }
};

TEST_F(IADetectorTest, ProximityRunsFromOneAtTheNearDistanceToZeroAtTheFar) {
  struct Caso {
    float d, p;
  };
  for (const Caso& c : {Caso{5, 1}, Caso{10, 1}, Caso{20, 0.5f}, Caso{30, 0}, Caso{40, 0}})
    EXPECT_FLOAT_EQ(IADetector::Proximidad(c.d, 10, 30), c.p) << c.d;
}

TEST_F(IADetectorTest, ARaySeesTheCarAheadThroughItsOwnBodyAndMeasuresTheSpeedDifference) {
  // The detector starts inside its own car's box: the ray looks through it.
  GameObject* propio = Cuerpo("Propio", {0, 0, 0}, {0, 0, 30});
  IADetector* d = Detector(propio, 0.0f);
  Cuerpo("Delante", {0, 0, 22}, {0, 0, 20});  // its back face 20 m ahead
  Frames(1);
  d->PasoRayo();
  d->PasoFreno();
  EXPECT_TRUE(d->detectado);
  EXPECT_NEAR(d->distancia, 20.0f, 0.05f);
  EXPECT_NEAR(d->porcentajeEsquive, 0.5f, 0.01f);
  EXPECT_NEAR(d->difVelocidadDetectado, -36.0f, 0.1f);
  // Closing at 36 km/h: x = 0.6, threshold 0.42; proximity 0.5 asks for braking.
  EXPECT_EQ(d->frenoTeorico, 1.0f);
}

TEST_F(IADetectorTest, BrakingIsAskedOnlyForASlowerCarCloseEnoughForTheClosingSpeed) {
  IADetector d;
  d.curvaFrenoDistancia = AnimationCurve::Linear(0, 0.9f, 1, 0.1f);
  struct Caso {
    float dif, proximidad, freno;
  };
  const Caso casos[] = {
      {10, 1.0f, 0},               // the car ahead is faster
      {IADetector::kNada, 1.0f, 0},  // nothing measured (no own body)
      {-90, 0.15f, 1},             // 90 km/h closing reads the curve at 1 (0.1)
      {-60, 0.09f, 0},
      {-6, 0.8f, 0},               // slow closing: only when very near (0.82)
      {-6, 0.85f, 1},
  };
  for (const Caso& c : casos) {
    d.difVelocidadDetectado = c.dif;
    d.porcentajeEsquive = c.proximidad;
    d.PasoFreno();
    EXPECT_EQ(d.frenoTeorico, c.freno) << c.dif << " " << c.proximidad;
  }
}

TEST_F(IADetectorTest, APresenceOnlyDetectorCastsNothingAndReportsNothing) {
  GameObject* propio = Cuerpo("Propio", {0, 0, 0}, {0, 0, 30});
  IADetector* visto = Detector(propio, 2.5f);
  IADetector* presente = Detector(propio, 2.5f);
  presente->soloPresencia = true;
  Cuerpo("Delante", {0, 0, 20});
  Frames(2);
  EXPECT_TRUE(visto->ChoqueDetectado());
  EXPECT_FALSE(presente->ChoqueDetectado());
  EXPECT_EQ(presente->DistanciaDetectada(), IADetector::kNada);
  EXPECT_EQ(presente->GetFrenoTeorico(), 0.0f);
}

TEST_F(IADetectorTest, NothingOnTheRayReadsNothing) {
  GameObject* propio = Cuerpo("Propio", {0, 0, 0});
  IADetector* d = Detector(propio, 2.5f);
  Cuerpo("Lejos", {0, 0, 250});
  Frames(1);
  d->PasoRayo();
  EXPECT_FALSE(d->detectado);
  EXPECT_EQ(d->distancia, IADetector::kNada);
  EXPECT_EQ(d->porcentajeEsquive, 0.0f);
  EXPECT_EQ(d->difVelocidadDetectado, IADetector::kNada);
}

TEST_F(IADetectorTest, AKeptRayAnswersAsAFreshOneWhenNothingMovedAndIsCastAgainWhenSomethingDid) {
  // The own car stands still, so its ray stays put: only the world's changes can renew the answer.
  GameObject* propio = Cuerpo("Propio", {0, 0, 0});
  IADetector* d = Detector(propio, -3.0f);  // 1 m behind the own box: the ray looks through it
  GameObject* delante = Cuerpo("Delante", {0, 0, 22}, {0, 0, 20});
  Frames(3);
  // What a ray cast now from just inside the own box (rays do not meet a box they start in) says.
  const auto fresco = [&] {
    const Vector3 o = d->transform()->position() + d->transform()->forward() * 1.05f;
    RaycastHit hit;
    const bool golpe = Physics::Raycast(o, d->transform()->forward(), hit, 200, 1 << kCapa, Physics::Triggers::Ignore);
    return golpe ? hit.distance + 1.05f : IADetector::kNada;
  };
  d->PasoRayo();
  ASSERT_TRUE(d->detectado);
  EXPECT_NEAR(d->distancia, fresco(), 1e-4f);
  const float antes = d->distancia;
  // No step: the kept answer, with speeds and allowed distances read again.
  delante->GetComponent<Rigidbody>()->SetVelocity({0, 0, 40});
  d->distanciaMaxPermitida = 60.0f;
  d->PasoRayo();
  EXPECT_EQ(d->distancia, antes);
  EXPECT_NEAR(d->difVelocidadDetectado, 144.0f, 0.1f);
  EXPECT_FLOAT_EQ(d->porcentajeEsquive, IADetector::Proximidad(antes, 10.0f, 60.0f));
  // The own car turned (no step): the ray points elsewhere and misses.
  propio->transform->SetEulerAngles({0, 90, 0});
  d->PasoRayo();
  EXPECT_FALSE(d->detectado);
  propio->transform->SetEulerAngles({0, 0, 0});
  d->PasoRayo();
  EXPECT_EQ(d->distancia, antes);
  // A step moves the car ahead: a new distance.
  Frames(6);
  d->PasoRayo();
  ASSERT_TRUE(d->detectado);
  EXPECT_NE(d->distancia, antes);
  EXPECT_NEAR(d->distancia, fresco(), 1e-4f);
  // The car ahead switched off: gone once the world takes it in.
  delante->SetActive(false);
  Frames(2);
  d->PasoRayo();
  EXPECT_FALSE(d->detectado);
  EXPECT_EQ(d->difVelocidadDetectado, IADetector::kNada);
  delante->SetActive(true);
  Frames(2);
  d->PasoRayo();
  EXPECT_TRUE(d->detectado);
  // Without an own body the own box is what the ray meets first.
  d->rbAuto = nullptr;
  d->PasoRayo();
  EXPECT_TRUE(d->detectado);
  EXPECT_NEAR(d->distancia, 1.0f, 1e-3f);
}

class IADetectorV3Test : public EngineFixture {
 protected:
  GameObject* Auto(const char* nombre, const Vector3& pos, float guinada = 0) {
    GameObject* o = GameObject::Create(nombre);
    o->tag = "AutoIA";
    o->transform->SetPosition(pos);
    o->transform->SetEulerAngles({0, guinada, 0});
    return o;
  }
};

TEST_F(IADetectorV3Test, CarsAlongsideWeighByDistanceAndPushFromTheirSide) {
  GameObject* propio = Auto("Propio", {0, 0, 0});
  auto* v3 = GameObject::Create("Lado", propio->transform)->AddComponent<IADetectorV3>();
  struct Caso {
    Vector3 izq, der;  // one rival on each side
    float guinadaDer;
    float norm;
  };
  const Caso casos[] = {
      {{-5, 0, 0}, {7.5f, 0, 0}, 0, 0.5f},      // left weighs 1, right 0.5
      {{-12, 0, 0}, {7.5f, 0, 0}, 0, -0.5f},    // a far car counts 0, not -0.4
      {{-5, 0, 0}, {7.5f, 0, 0}, 180, 0.5f},    // a car facing the other way is still on the right
      {{-5, 0, 9}, {2, 0, -8.9f}, 0, -(1.0f - (std::hypot(2.0f, 8.9f) - 5.0f) / 5.0f)},  // 9 ahead is not alongside, 8.9 behind is
  };
  for (const Caso& c : casos) {
    Engine::Get().Reset();
    propio = Auto("Propio", {0, 0, 0});
    v3 = GameObject::Create("Lado", propio->transform)->AddComponent<IADetectorV3>();
    Auto("Izq", c.izq);
    Auto("Der", c.der, c.guinadaDer);
    Frames(1);
    v3->PasoALaPar();
    v3->PasoCoeficiente();
    EXPECT_NEAR(v3->coeficienteEsquiveNorm, c.norm, 1e-3f) << c.izq.x << " " << c.der.z;
  }
  EXPECT_EQ(v3->autosRivales.size(), 2u);
}

TEST_F(IADetectorV3Test, RivalsAreTheFieldAndThePlayerAtStartAndThePitLaneDoesNotCount) {
  GameObject* propio = Auto("Propio", {0, 0, 0});
  auto* v3 = GameObject::Create("Lado", propio->transform)->AddComponent<IADetectorV3>();
  GameObject* jugador = Auto("Jugador", {4, 0, 1});
  jugador->tag = "AutoPlayer";
  Auto("EnBoxes", {-15, 0, 0});
  Frames(1);
  ASSERT_EQ(v3->autosRivales.size(), 2u);
  EXPECT_EQ(v3->autosRivales.back(), jugador);
  Auto("Tarde", {-5, 0, 0});  // created after the detector gathered its rivals
  v3->PasoALaPar();
  ASSERT_EQ(v3->autosALaPar.size(), 1u);
  EXPECT_EQ(v3->autosALaPar[0].auto_, jugador);
}

TEST_F(IADetectorV3Test, TheCheapBoundNeverDropsACarTheExactTestTakesAlongside) {
  // Rivals scattered near and far, tilted, above and below (a bridge): the
  // detector's list must be exactly the cars the exact test in each rival's frame takes.
  GameObject* propio = Auto("Propio", {100, 3, -200}, 30);
  auto* v3 = GameObject::Create("Lado", propio->transform)->AddComponent<IADetectorV3>();
  std::vector<GameObject*> rivales;
  for (int i = 0; i < 400; ++i) {
    const float a = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const float r = i < 200 ? Random::Range(0.0f, 14.0f) : Random::Range(10.0f, 60.0f);
    const float alto = i % 4 == 0 ? Random::Range(-40.0f, 40.0f) : Random::Range(-1.0f, 1.0f);
    GameObject* o = Auto("Rival", Vector3{100 + r * std::cos(a), 3 + alto, -200 + r * std::sin(a)});
    o->transform->SetEulerAngles({Random::Range(-25.0f, 25.0f), Random::Range(0.0f, 360.0f), Random::Range(-25.0f, 25.0f)});
    rivales.push_back(o);
  }
  Frames(1);
  ASSERT_EQ(v3->autosRivales.size(), rivales.size());
  for (float lateral : {10.0f, 5.0f}) {
    v3->limiteLateral = lateral;
    v3->PasoALaPar();
    const Vector3 p = v3->transform()->position();
    size_t esperados = 0;
    for (GameObject* o : rivales) {
      const Vector3 l = o->transform->InverseTransformPoint(p);
      const bool alLado = v3->margenCola < l.z && l.z < v3->margenTrompa && std::fabs(l.x) <= lateral;
      const bool listado = std::any_of(v3->autosALaPar.begin(), v3->autosALaPar.end(),
                                       [o](const AutoYDistancia& e) { return e.auto_ == o; });
      EXPECT_EQ(listado, alLado) << l.x << " " << l.y << " " << l.z;
      esperados += alLado;
    }
    EXPECT_EQ(v3->autosALaPar.size(), esperados);
    EXPECT_GT(esperados, 5u);  // the scatter does put cars alongside
  }
}

}  // namespace
