/*
 * Instantiates the player and IA car prefabs and checks the node tree, the components and the
 * wiring that other code looks up by name. One table-driven test walks both prefabs, one asks
 * which camera is current right after the player's car appears, and one lets both cars settle on a
 * flat box. The tests share only the engine fixture, so each builds its own objects. Node names in
 * the tables are paths for Transform::Find, relative to the root of the car.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineFixture.h"
#include "ai/IADetector.h"
#include "ai/IAIdentidad.h"
#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SkinnedMeshRenderer.h"
#include "platform/WheelCollider.h"
#include "scenes/PlantillasAutos.h"
#include "platform/ParticleSystem.h"
#include "vehicle/JXParticula.h"
#include "vehicle/JXSuperficiesIA.h"

using PlantillasAutosTest = EngineFixture;

TEST_F(PlantillasAutosTest, BothTemplatesCarryTheNodesLaterComponentsAttachTo) {
  struct Caso {
    const char* ruta;
    const char* tag;
    std::vector<const char*> propios;
  };
  for (const Caso& c : {Caso{"Prefabs/Autos/JugadorBase", "AutoPlayer",
                              {"Camaras/PivoteAfuera/CamaraAfuera", "Camaras/CamaraCockpit", "Camaras/CamaraCapo", "CamaraReversa",
                               "ObjAlerones"}},
                         Caso{"Prefabs/Autos/IABase", "AutoIA",
                              {"SensorDelIzq", "SensorTraIzq", "SensorDelDer", "SensorTraDer", "DetectorCentro",
                               "DetectorIzq", "DetectorDer", "DetectorLado"}}}) {
    // Names the prefab in every failure below, since both rows run through the same checks.
    SCOPED_TRACE(c.ruta);
    GameObject* o = Resources::Instantiate(c.ruta, {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag, c.tag);
    EXPECT_NE(o->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(o->GetComponent<IAIdentidad>(), nullptr);
    // The position matters as well as the name: the rig tests fetch their component through
    // GetChild(0), so a node placed before this one would break them.
    EXPECT_EQ(o->transform->GetChild(0)->gameObject->name, "Modificador");
    for (const char* n : {"DD", "DI", "TD", "TI"}) {
      Transform* w = o->transform->Find(n);
      ASSERT_NE(w, nullptr) << n;
      EXPECT_NE(w->gameObject->GetComponent<WheelCollider>(), nullptr) << n;
    }
    // DD has to lie on the positive x side and ahead of TD along z, so swapping DD with DI or with
    // TD in the template fails here even though all four names still resolve.
    EXPECT_GT(o->transform->Find("DD")->localPosition.x, 0.0f);  // front right
    EXPECT_GT(o->transform->Find("DD")->localPosition.z, o->transform->Find("TD")->localPosition.z);
    auto* sensor = o->transform->Find("Sensor")->gameObject->GetComponent<BoxCollider>();
    ASSERT_NE(sensor, nullptr);
    EXPECT_TRUE(sensor->isTrigger);
    auto* cuerpo = o->transform->Find("Collider")->gameObject->GetComponent<BoxCollider>();
    ASSERT_NE(cuerpo, nullptr);
    EXPECT_FALSE(cuerpo->isTrigger);
    for (const char* n : {"CoM", "Piloto", "Carcasa"}) EXPECT_NE(o->transform->Find(n), nullptr) << n;
    // Both kinds of car throw dirt from the emitter between their rear wheels.
    Transform* tierra = o->transform->Find("Tierra");
    ASSERT_NE(tierra, nullptr);
    EXPECT_NE(tierra->gameObject->GetComponent<ParticleSystem>(), nullptr);
    EXPECT_NE(tierra->gameObject->GetComponent<JXParticula>(), nullptr);
    if (std::string(c.tag) == "AutoIA") {
      auto* sup = o->GetComponent<JXSuperficiesIA>();
      ASSERT_NE(sup, nullptr);
      // Comparing pointers proves that the component is wired to this car's own emitter and wheel,
      // not merely to something of the right type.
      EXPECT_EQ(sup->tierra, tierra->gameObject->GetComponent<JXParticula>());
      EXPECT_EQ(sup->ruedaTI, o->transform->Find("TI")->gameObject->GetComponent<WheelCollider>());
      // The forward detectors cast their rays; the side ones are there only to be present.
      for (const char* n : {"DetectorCentro", "DetectorIzq", "DetectorDer", "SensorDelIzq", "SensorTraIzq", "SensorDelDer",
                            "SensorTraDer"}) {
        auto* d = o->transform->Find(n)->gameObject->GetComponent<IADetector>();
        ASSERT_NE(d, nullptr) << n;
        // With a start of 0, rfind can match only at the beginning, so this is a prefix test:
        // SensorDelIzq gives 0 and expects true, DetectorCentro gives npos and expects false.
        EXPECT_EQ(d->soloPresencia, std::string(n).rfind("Sensor", 0) == 0) << n;
      }
    }
    for (const char* n : c.propios) EXPECT_NE(o->transform->Find(n), nullptr) << n;
    // The driver figure with the suit and helmet materials the gear code looks for.
    int buzo = 0, casco = 0;
    for (auto* r : o->transform->Find("Piloto")->gameObject->GetComponentsInChildren<SkinnedMeshRenderer>(true))
      for (const auto& m : r->sharedMaterials) {
        // Each comparison adds 1 or 0, so the totals run over all the renderers found under
        // Piloto. A second material of the same name fails just as a missing one does.
        buzo += m->name == "Buzo";
        casco += m->name == "Casco";
      }
    EXPECT_EQ(buzo, 1);
    EXPECT_EQ(casco, 1);
  }
}

TEST_F(PlantillasAutosTest, ThePlayersCarShowsOnlyTheChaseCameraAtFirst) {
  GameObject* o = Resources::Instantiate("Prefabs/Autos/JugadorBase", {0, 0, 0}, Quaternion::identity());
  Camera* actual = Camera::Current();
  ASSERT_NE(actual, nullptr);
  EXPECT_EQ(actual->gameObject->name, "CamaraAfuera");
  // The three are PivoteAfuera, CamaraCockpit and CamaraCapo. CamaraReversa hangs from the car's
  // root and is not counted.
  EXPECT_EQ(o->transform->Find("Camaras")->childCount(), 3);
}

TEST_F(PlantillasAutosTest, ACarRestsOnItsWheelsOnFlatGround) {
  GameObject* suelo = GameObject::Create("Suelo");
  auto* caja = suelo->AddComponent<BoxCollider>();
  caja->size = {200, 1, 200};
  // Half of the height 1 below the origin puts the top face at y = 0, the level the height limits
  // below refer to.
  caja->center = {0, -0.5f, 0};
  GameObject* ia = Resources::Instantiate("Prefabs/Autos/IABase", {0, 0.5f, 0}, Quaternion::identity());
  GameObject* jugador = Resources::Instantiate("Prefabs/Autos/JugadorBase", {6, 0.5f, 0}, Quaternion::identity());
  Frames(180);
  for (GameObject* o : {ia, jugador}) {
    SCOPED_TRACE(o->name);
    const float xInicial = o == ia ? 0.0f : 6.0f;
    EXPECT_LT(std::abs(o->transform->position().x - xInicial), 0.5f);
    EXPECT_LT(std::abs(o->transform->position().z), 0.5f);
    EXPECT_GT(o->transform->position().y, -0.05f);  // held up by the wheels, not sunk into the ground
    EXPECT_LT(o->transform->position().y, 0.5f);
    // An up vector with y above 0.99 allows a tilt of roughly 8 degrees at the most.
    EXPECT_GT(o->transform->up().y, 0.99f);
    EXPECT_LT(o->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f);
    for (const char* n : {"DD", "DI", "TD", "TI"})
      EXPECT_TRUE(o->transform->Find(n)->gameObject->GetComponent<WheelCollider>()->isGrounded()) << n;
  }
}
