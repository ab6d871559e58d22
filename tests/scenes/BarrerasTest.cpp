#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshCollider.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "scenes/EscenaCarrera.h"
#include "scenes/PistaDescripcion.h"
#include "scenes/PlantillasAutos.h"

namespace {

// A straight stretch of a barrier line and the unit vector from it towards the track.
struct Tramo {
  Vector3 a, b, haciaPista;
};

// The longest stretch of a barrier of the description.
Tramo MasLargo(const PistaDescripcion& d, const std::string& nombre) {
  Tramo mejor{};
  float largo = 0;
  for (const BarreraDescripcion& b : d.barreras) {
    if (b.nombre != nombre) continue;
    const size_t n = b.puntos.size();
    for (size_t i = 0; i + (b.cerrada ? 0 : 1) < n; ++i) {
      const Vector3 a{b.puntos[i].x, 0, b.puntos[i].z}, c{b.puntos[(i + 1) % n].x, 0, b.puntos[(i + 1) % n].z};
      if (Vector3::Distance(a, c) <= largo) continue;
      largo = Vector3::Distance(a, c);
      const Vector3 u = (c - a).normalized(), izq{-u.z, 0, u.x};
      const int lado = b.ladoPista != 0 ? b.ladoPista : -d.ladoBoxes;  // the pit wall: from the track side
      mejor = {a, c, izq * static_cast<float>(lado)};
    }
  }
  return mejor;
}

// Distance of a point from the stretch's line, positive on the track's side.
float DelLadoDeLaPista(const Tramo& t, const Vector3& p) { return Vector3::Dot(p - t.a, t.haciaPista); }

class BarrerasTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(PistaDescripcion::Cargar("Costanera", desc));
    ASSERT_TRUE(SceneManager::LoadScene("Costanera"));
    Frames(1);
    pista = GameObject::FindWithTag("Pista")->transform;
  }
  PistaDescripcion desc;
  Transform* pista = nullptr;
};

// A car-sized block thrown at a barrier at 80 m/s (288 km/h), head-on and at
// a glancing angle, must end every step on the near side: stopped or sent
// along the barrier, never through it.
TEST_F(BarrerasTest, ABlockAt80MetresASecondNeverPassesABarrier) {
  struct Caso {
    const char* barrera;
    float grados;  // angle between the block's path and the barrier's face
  };
  for (const Caso& c : {Caso{"BarreraIzquierda", 90}, Caso{"BarreraDerecha", 90}, Caso{"BarreraDerecha", 20},
                        Caso{"MuroBoxes", 90}, Caso{"MuroBoxes", 25}}) {
    SCOPED_TRACE(std::string(c.barrera) + " a " + std::to_string(static_cast<int>(c.grados)) + "°");
    const Tramo t = MasLargo(desc, c.barrera);
    ASSERT_GT(Vector3::Distance(t.a, t.b), 9.0f);
    const Vector3 medio = (t.a + t.b) * 0.5f, u = (t.b - t.a).normalized();
    const float r = c.grados * 3.14159265f / 180.0f;
    const Vector3 rumbo = (-t.haciaPista * std::sin(r) + u * std::cos(r)).normalized();
    GameObject* bloque = GameObject::Create("Bloque");
    bloque->layer = PlantillasAutos::kCapaAutos;
    bloque->transform->SetPositionAndRotation(medio - rumbo * 10.0f + Vector3{0, 0.8f, 0}, Quaternion::LookRotation(rumbo));
    auto* rb = bloque->AddComponent<Rigidbody>();
    rb->mass = 1200.0f;
    bloque->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.5f};
    rb->SetVelocity(rumbo * 80.0f);
    float menor = 1e9f;
    for (int paso = 0; paso < 75; ++paso) {
      Frames(1, 0.02f);
      menor = std::min(menor, DelLadoDeLaPista(t, bloque->transform->position()));
    }
    // Its centre never reaches the barrier's face.
    EXPECT_GT(menor, 0.0f);
    const float normal = Vector3::Dot(rb->velocity(), -t.haciaPista);
    EXPECT_LT(normal, 5.0f) << "still driving into the barrier";
    GameObject::Destroy(bloque);
    Frames(1, 0.02f);
  }
}

TEST_F(BarrerasTest, BarriersAreSolidGroundLayerCollidersAndSceneryHasNone) {
  Transform* barreras = pista->Find("Barreras");
  ASSERT_NE(barreras, nullptr);
  const int capaSuelo = pista->Find("Suelo/Asfalto")->gameObject->layer;
  std::vector<std::string> nombres;
  for (int i = 0; i < barreras->childCount(); ++i) {
    GameObject* b = barreras->GetChild(i)->gameObject;
    nombres.push_back(b->name);
    std::vector<MeshCollider*> partes = b->GetComponentsInChildren<MeshCollider>();
    ASSERT_FALSE(partes.empty()) << b->name;
    for (MeshCollider* solido : partes) {
      EXPECT_FALSE(solido->isTrigger);
      EXPECT_EQ(solido->attachedRigidbody(), nullptr);
      EXPECT_EQ(solido->gameObject->layer, capaSuelo);
      EXPECT_EQ(solido->material().name, "Barrera (Instance)");
      EXPECT_GT(solido->triangleCount(), 0);
    }
  }
  EXPECT_EQ(nombres, (std::vector<std::string>{"BarreraIzquierda", "BarreraDerecha", "MuroBoxes"}));
  Transform* escenografia = pista->Find("Escenografia");
  ASSERT_NE(escenografia, nullptr);
  EXPECT_TRUE(escenografia->gameObject->GetComponentsInChildren<Collider>(true).empty());
  // Every piece is drawn with a named material.
  for (const char* ruta : {"Pianos/PianoRojo", "Pianos/PianoBlanco", "Barreras/Guardarrail", "EdificioBoxes",
                           "Tribunas", "Portico/Estructura", "Arboles"}) {
    Transform* t = escenografia->Find(ruta);
    ASSERT_NE(t, nullptr) << ruta;
    auto* r = t->gameObject->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr) << ruta;
    EXPECT_GT(r->mesh->triangleCount(), 0) << ruta;
    EXPECT_TRUE(r->mesh->Valid()) << ruta;
  }
}

TEST_F(BarrerasTest, TheStartLightsHangOnTheGantryFacingTheGrid) {
  Transform* luces = GameObject::FindWithTag("ManagerPista")->transform->Find("Semaforo");
  ASSERT_NE(luces, nullptr);
  Transform* enPortico = pista->Find("Escenografia/Portico/Luces");
  ASSERT_NE(enPortico, nullptr);
  EXPECT_LT(Vector3::Distance(luces->position(), enPortico->position()), 1e-3f);
  EXPECT_GT(luces->position().y, 5.0f);
  // Seen from the pole, the lights stand ahead and face it.
  Transform* pole = pista->Find("Spawnpoints/Grilla")->GetChild(0);
  EXPECT_GT(pole->InverseTransformPoint(luces->position()).z, 5.0f);
  EXPECT_LT(Vector3::Dot(luces->forward(), pole->forward()), -0.99f);
  ASSERT_EQ(luces->childCount(), 4);
  for (int i = 0; i < 4; ++i) {
    auto* r = luces->GetChild(i)->gameObject->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->sharedMaterials.at(0)->name, "LuzRoja");
  }
}

}  // namespace
