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

// The cars the exact test in each rival's frame takes alongside the detector.
std::vector<GameObject*> AlLadoExacto(const IADetectorV3& v3) {
  const Vector3 p = v3.transform()->position();
  std::vector<GameObject*> out;
  for (GameObject* o : v3.autosRivales) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    const Vector3 l = o->transform->InverseTransformPoint(p);
    if (v3.margenCola < l.z && l.z < v3.margenTrompa && std::fabs(l.x) <= v3.limiteLateral) out.push_back(o);
  }
  return out;
}

std::vector<GameObject*> Listados(const IADetectorV3& v3) {
  std::vector<GameObject*> out;
  for (const AutoYDistancia& e : v3.autosALaPar) out.push_back(e.auto_);
  return out;
}

TEST_F(IADetectorV3Test, TheCheapBoundNeverDropsACarTheExactTestTakesAlongside) {
  // Rivals scattered near and far, tilted, above and below (a bridge): the
  // detector's list must be exactly the cars the exact test in each rival's
  // frame takes, both when called by hand and from the physics step (where the
  // step's shared table answers). Some rivals are not plain roots of unit
  // rotation: a rotation a little off unit length (inside the bound's
  // tolerance and outside it), a scale, a parent.
  GameObject* propio = Auto("Propio", {100, 3, -200}, 30);
  auto* v3 = GameObject::Create("Lado", propio->transform)->AddComponent<IADetectorV3>();
  GameObject* soporte = GameObject::Create("Soporte");
  soporte->transform->SetPosition({99, 2, -201});
  soporte->transform->SetEulerAngles({0, 40, 10});
  std::vector<GameObject*> rivales;
  for (int i = 0; i < 400; ++i) {
    const float a = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    const float r = i < 200 ? Random::Range(0.0f, 14.0f) : Random::Range(10.0f, 60.0f);
    const float alto = i % 4 == 0 ? Random::Range(-40.0f, 40.0f) : Random::Range(-1.0f, 1.0f);
    GameObject* o = Auto("Rival", Vector3{100 + r * std::cos(a), 3 + alto, -200 + r * std::sin(a)});
    o->transform->SetEulerAngles({Random::Range(-25.0f, 25.0f), Random::Range(0.0f, 360.0f), Random::Range(-25.0f, 25.0f)});
    Quaternion& q = o->transform->localRotation;
    const float largo = i % 7 == 1 ? 1.00004f : i % 7 == 2 ? 0.99996f : i % 7 == 3 ? 1.02f : 1.0f;
    q = {q.x * largo, q.y * largo, q.z * largo, q.w * largo};
    if (i % 11 == 5) o->transform->localScale = {1, 1.5f, 1};
    if (i % 13 == 6) o->transform->SetParent(soporte->transform);
    rivales.push_back(o);
  }
  Frames(1);
  ASSERT_EQ(v3->autosRivales.size(), rivales.size());
  for (float lateral : {10.0f, 5.0f}) {
    v3->limiteLateral = lateral;
    const std::vector<GameObject*> esperados = AlLadoExacto(*v3);
    EXPECT_GT(esperados.size(), 5u);  // the scatter does put cars alongside
    v3->PasoALaPar();  // by hand
    std::vector<GameObject*> listados = Listados(*v3);
    std::sort(listados.begin(), listados.end());
    std::vector<GameObject*> ordenados = esperados;
    std::sort(ordenados.begin(), ordenados.end());
    EXPECT_EQ(listados, ordenados);
    v3->autosALaPar.clear();
    Frames(1, 0.02f);  // one physics step
    listados = Listados(*v3);
    std::sort(listados.begin(), listados.end());
    EXPECT_EQ(listados, ordenados);
  }
}

TEST_F(IADetectorV3Test, EveryDetectorOfAStepSeesTheFieldWhereItStandsAtThatStep) {
  // Several cars, each with its detector, stepped by the engine: after a new
  // race is set up or a car is moved or switched off, every detector's list
  // at the next step is the exact one, never what an earlier step saw.
  struct Campo {
    std::vector<GameObject*> autos;
    std::vector<IADetectorV3*> detectores;
  };
  auto armar = [this](int n) {
    Campo c;
    for (int i = 0; i < n; ++i) {
      GameObject* o = Auto("Auto", {static_cast<float>(i) * 4.0f, 0, static_cast<float>(i % 2) * 3.0f}, 5.0f * i);
      c.autos.push_back(o);
      c.detectores.push_back(GameObject::Create("Lado", o->transform)->AddComponent<IADetectorV3>());
    }
    return c;
  };
  auto comprobar = [](const Campo& c, const char* cuando) {
    for (IADetectorV3* d : c.detectores) {
      if (!d->isActiveAndEnabled()) continue;  // a car switched off keeps its last list
      std::vector<GameObject*> listados = Listados(*d);
      std::vector<GameObject*> esperados = AlLadoExacto(*d);
      std::sort(listados.begin(), listados.end());
      std::sort(esperados.begin(), esperados.end());
      EXPECT_EQ(listados, esperados) << cuando;
    }
  };
  // A new race set up after one step of another, so that its first step has
  // the same step count as the old race's last: nothing of the old table is taken.
  Campo viejo = armar(6);
  Frames(1, 0.02f);
  comprobar(viejo, "old race");
  Engine::Get().Reset();
  Campo c = armar(6);
  for (GameObject* o : c.autos) o->transform->SetPosition(o->transform->position() + Vector3(0, 0, 500));
  Frames(1, 0.02f);
  comprobar(c, "new race");
  EXPECT_FALSE(c.detectores[0]->autosALaPar.empty());
  c.autos[1]->transform->SetPosition({200, 0, 0});  // far away: no longer alongside anybody
  Frames(1, 0.02f);
  comprobar(c, "moved away");
  for (IADetectorV3* d : c.detectores)
    for (const AutoYDistancia& e : d->autosALaPar) EXPECT_NE(e.auto_, c.autos[1]);
  c.autos[1]->transform->SetPosition(c.autos[3]->transform->position() + Vector3(3, 0, 1));  // back in the pack
  c.autos[2]->SetActive(false);
  Frames(1, 0.02f);
  comprobar(c, "back, another switched off");
}

}  // namespace
