#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "ai/IAIdentidad.h"
#include "platform/BezierPath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/LogCapture.h"
#include "race/JXDelta.h"
#include "race/JXMarcaDelta.h"
#include "race/JXPosicion.h"

namespace {
// A track with a closed centre line: a square of 100 m sides in the x-z plane.
class JXDeltaTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* pista = GameObject::Create("Pista");
    pista->tag = "Pista";
    GameObject* centro = GameObject::Create("Centerline", pista->transform);
    caminoObj = GameObject::Create("Camino", centro->transform);
    camino = caminoObj->AddComponent<BezierPath>();
    const std::vector<Vector3> esquinas = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    std::vector<Vector3> puntos;
    for (size_t i = 0; i < esquinas.size(); ++i) {
      const Vector3& a = esquinas[i];
      const Vector3& b = esquinas[(i + 1) % esquinas.size()];
      puntos.push_back(a);
      puntos.push_back(a + (b - a) * (1.0f / 3.0f));
      puntos.push_back(a + (b - a) * (2.0f / 3.0f));
    }
    camino->SetPoints(puntos, true);
  }
  JXDelta* Delta() {
    auto* d = GameObject::Create("AutoJugador")->AddComponent<JXDelta>();
    Frames(1);
    return d;
  }
  GameObject* caminoObj = nullptr;
  BezierPath* camino = nullptr;
};
}  // namespace

TEST_F(JXDeltaTest, LaysTheMarkersAlongTheCentreLineAgainstItsDirectionEachFacingTheNext) {
  JXDelta* d = Delta();
  EXPECT_EQ(d->camino, camino);
  Transform* padre = caminoObj->transform;
  ASSERT_EQ(padre->childCount(), JXDelta::kMarcadores);
  for (int i = 0; i < padre->childCount(); ++i) {
    GameObject* m = padre->GetChild(i)->gameObject;
    EXPECT_EQ(m->tag, "VORDelta");
    const auto* marca = m->GetComponent<JXMarcaDelta>();
    ASSERT_NE(marca, nullptr);
    EXPECT_EQ(marca->indice, i);
    EXPECT_EQ(marca->cantidad, 250);
    // Marker 0 at the start; marker i at 1 - i/250 of the length.
    const float t = i == 0 ? 0.0f : 1.0f - static_cast<float>(i) / 250.0f;
    EXPECT_LT(Vector3::Distance(m->transform->position(), camino->GetPointAtTime(t)), 0.05f) << i;
    const Vector3 siguiente = padre->GetChild((i + 1) % 250)->position();
    EXPECT_GT(Vector3::Dot(m->transform->forward(), (siguiente - m->transform->position()).normalized()), 0.999f) << i;
  }
  // Marker 1 lies just behind the start along the path's own direction.
  EXPECT_LT(Vector3::Distance(padre->GetChild(1)->position(), camino->GetPointAtDistance(camino->length() - 1.6f)), 0.05f);
}

TEST_F(JXDeltaTest, ExtraChildrenOfThePathDoNotShiftTheMarkersIndices) {
  GameObject::Create("Cartel", caminoObj->transform);
  Delta();
  ASSERT_EQ(caminoObj->transform->childCount(), 251);
  int indice = -1, cantidad = 0;
  ASSERT_TRUE(JXMarcaDelta::Leer(*caminoObj->transform->GetChild(1)->gameObject, indice, cantidad));
  EXPECT_EQ(indice, 0);
  EXPECT_EQ(cantidad, 250);
}

TEST_F(JXDeltaTest, WithoutACentreLineNothingIsLaidAndOneLineSaysWhy) {
  GameObject::Destroy(caminoObj);
  Frames(1);
  LogCapture log;
  JXDelta* d = Delta();
  EXPECT_EQ(d->camino, nullptr);
  EXPECT_EQ(log.Count("Sin línea central"), 1);
}

TEST_F(JXDeltaTest, TheDeltaComparesWithTheBestLapOnlyWhereTheBestLapPassed) {
  JXDelta* d = Delta();
  // Before any best lap the delta is the lap time at the marker.
  d->TocoPunto(10, 12.0f);
  EXPECT_FALSE(d->getDeltaActivo());
  EXPECT_FLOAT_EQ(d->getDeltaPos(), 12.0f);
  d->TocoPunto(20, 25.0f);
  d->MejorVuelta();
  d->Vuelta();
  EXPECT_TRUE(d->getDeltaActivo());
  EXPECT_FLOAT_EQ(d->tiemposPorWP[10], 0.0f);      // the new lap starts on a fresh array
  EXPECT_FLOAT_EQ(d->bestTiemposPorWP[10], 12.0f);  // the reference keeps the best lap
  struct Caso {
    int indice;
    float tiempo;
    float delta;  // expected after the touch
  };
  const Caso casos[] = {
      {10, 12.5f, 0.5f},    // half a second slower
      {20, 23.5f, -1.5f},   // a second and a half faster
      {30, 40.0f, -1.5f},   // the best lap never passed 30: the delta stays
      {500, 50.0f, -1.5f},  // outside the arrays: ignored
      {-1, 50.0f, -1.5f},
  };
  for (const Caso& c : casos) {
    d->TocoPunto(c.indice, c.tiempo);
    EXPECT_NEAR(d->getDeltaPos(), c.delta, 1e-5f) << c.indice;
  }
  EXPECT_EQ(d->recorrido, 30);
}

TEST_F(JXDeltaTest, TheMarkerOnTheLineIsPassedAtZeroAndANewReferenceStartsLevel) {
  JXDelta* d = Delta();
  // The first lap: marker 0 right after the line, then round the lap.
  d->TocoPunto(0, 0.0f);
  d->TocoPunto(249, 60.0f);
  EXPECT_FLOAT_EQ(d->getDeltaPos(), 60.0f);  // no reference yet: the lap time
  d->MejorVuelta();
  EXPECT_FLOAT_EQ(d->getDeltaPos(), 0.0f);  // the lap against itself
  d->Vuelta();
  d->TocoPunto(0, 0.0f);
  EXPECT_FLOAT_EQ(d->getDeltaPos(), 0.0f);
  d->TocoPunto(249, 59.0f);
  EXPECT_FLOAT_EQ(d->getDeltaPos(), -1.0f);
}

TEST_F(JXDeltaTest, TrackPositionIsTheMarkerFractionClampedAndReachesTheIdentity) {
  GameObject* car = GameObject::Create("AutoIA");
  auto* identidad = car->AddComponent<IAIdentidad>();
  auto* pos = car->AddComponent<JXPosicion>();
  pos->identidad = identidad;
  Frames(1);
  EXPECT_EQ(pos->camino, camino);
  struct Caso {
    int indice, cantidad;
    float posicion;
  };
  const Caso casos[] = {{125, 250, 0.5f}, {1, 250, 0.004f}, {250, 250, 1.0f}, {260, 250, 1.0f}, {-3, 250, 0.0f},
                        {7, 0, 0.0f}};  // a count of 0 reports nothing: the last fraction stays
  for (const Caso& c : casos) {
    pos->TocoPunto(c.indice, c.cantidad);
    EXPECT_FLOAT_EQ(pos->getPosicion(), c.posicion) << c.indice << "/" << c.cantidad;
    EXPECT_FLOAT_EQ(identidad->GetPosicionC(), c.posicion);
  }
}
