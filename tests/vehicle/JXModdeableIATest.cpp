/*
 * Applies one stored car definition to the IABase prefab and compares the result with the same
 * definition loaded separately. ColectarDatos is called on the JXModdeableIA found on the car's
 * first child, and from there the values spread to the manager, the body, the wheels, the sound
 * and the placement nodes. The shell is hung under Carcasa, and its JXModObjetos supplies the
 * wheel meshes, stop lights and sound path that the manager must then refer to. A second test asks
 * for a name that does not exist and expects the template to stay untouched.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ai/VORIAManager.h"
#include "data/CargaJson.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/WheelCollider.h"
#include "vehicle/JXModObjetos.h"
#include "vehicle/JXModdeableIA.h"
#include "vehicle/JXSonido.h"
#include "platform/AudioEmitter.h"

namespace {

using JXModdeableIATest = EngineFixture;

// Reads the first three numbers without checking the length, so the vector must hold at least
// three.
Vector3 V(const std::vector<float>& v) { return {v[0], v[1], v[2]}; }

TEST_F(JXModdeableIATest, TheRigAppliesEveryFieldOfTheDefinition) {
  AutoModdeableIA def;
  // Loaded without the rig, so the expected values do not depend on the code under test. ASSERT
  // stops here because every later comparison would be meaningless without it.
  ASSERT_TRUE(CargaJson::Cargar("Json/Auto/IA/QXCardal", def));
  GameObject* car = Resources::Instantiate("Prefabs/Autos/IABase", {0, 0, 0}, Quaternion::identity());
  auto* rig = car->transform->GetChild(0)->gameObject->GetComponent<JXModdeableIA>();
  ASSERT_NE(rig, nullptr);
  // Taken before the definition is applied, as the reference for the last wheel check.
  const float stiffFrenteAntes = rig->ruedaDD->forwardFriction.extremumValue;
  ASSERT_TRUE(rig->ColectarDatos("QXCardal"));
  auto* m = car->GetComponent<VORIAManager>();
  auto* rb = car->GetComponent<Rigidbody>();
  // Exact comparison is right throughout this test: the numbers are expected to arrive unchanged,
  // not to be recalculated.
  EXPECT_EQ(rb->mass, def.peso);
  EXPECT_EQ(rb->drag, def.drag);
  EXPECT_EQ(m->cantidadCambios, def.cambios);
  EXPECT_EQ(m->velocidadCambios, def.velocidadCambios);
  EXPECT_EQ(m->cambioUpRPM, def.cambioUpRPM);
  EXPECT_EQ(m->cambioDownRPM, def.cambioDownRPM);
  EXPECT_EQ(m->corteRPM, def.corteRPM);
  EXPECT_EQ(m->minimasRPM, def.minimasRPM);
  EXPECT_EQ(m->velocidadMaxima, def.velocidadMaxima);
  EXPECT_EQ(m->traccionDelantera, def.traccionDelantera);
  EXPECT_EQ(m->maxTorque, def.potencia);
  EXPECT_EQ(m->maxFreno, def.torqueFreno);
  EXPECT_EQ(m->distFrenoDelantero, def.repartoFrenadaDelantero);
  EXPECT_EQ(m->IAGrip, def.gripIA);
  EXPECT_EQ(m->IAFreno, def.frenoIA);
  EXPECT_EQ(car->transform->Find("CoM")->localPosition, V(def.posicionCoM));
  Transform* piloto = car->transform->Find("Piloto");
  EXPECT_EQ(piloto->localPosition, V(def.posicionPiloto));
  EXPECT_EQ(piloto->localScale, V(def.tamañoPiloto));
  EXPECT_EQ(car->transform->Find("Collider")->localPosition, V(def.posicionCollider));
  EXPECT_EQ(car->transform->Find("Collider")->localScale, V(def.tamañoCollider));
  EXPECT_EQ(car->transform->Find("Sensor")->localPosition, V(def.posicionSensor));
  Transform* carcasa = car->transform->Find("Carcasa");
  EXPECT_EQ(carcasa->localPosition, V(def.posicionCarcasa3D));
  EXPECT_EQ(carcasa->localScale, V(def.tamañoCarcasa3D));
  // Exactly one child means that one shell was attached. Checking this first also keeps
  // GetChild(0) below from reaching for a missing one.
  ASSERT_EQ(carcasa->childCount(), 1);
  Transform* cuerpo = carcasa->GetChild(0);
  // Placement and size belong to the Carcasa holder. If the shell had an offset or scale of its
  // own, the two would combine and the car would sit in the wrong place.
  EXPECT_EQ(cuerpo->localPosition, Vector3::zero());
  EXPECT_EQ(cuerpo->localScale, Vector3::one());
  const JXModObjetos* partes = cuerpo->gameObject->GetComponent<JXModObjetos>();
  // The manager must hold the very objects of this shell, so pointers are compared and not names.
  EXPECT_EQ(m->ruedaObjDD, partes->ruedaDD);
  EXPECT_EQ(m->ruedaObjTI, partes->ruedaTI);
  EXPECT_EQ(m->stoplights, partes->lucesStop);
  EXPECT_EQ(m->rutaSonido, partes->sonido);
  auto* sonido = car->GetComponent<JXSonido>();
  ASSERT_NE(sonido, nullptr);
  // The car's sound component and the one the manager uses have to be the same instance, or the
  // settings checked next would land on a sound nobody drives.
  EXPECT_EQ(m->Sonido, sonido);
  EXPECT_EQ(sonido->auto_, def.autoNombreSonido);
  EXPECT_EQ(sonido->maxRPM, static_cast<float>(def.maxRPMSonido));
  EXPECT_EQ(sonido->emisorMotor->eventPath, partes->sonido);
  EXPECT_EQ(car->transform->Find("SensorDelIzq")->localPosition, V(def.posicionSensorLatDIzq));
  EXPECT_EQ(car->transform->Find("SensorTraIzq")->localPosition, V(def.posicionSensorLatTIzq));
  EXPECT_EQ(car->transform->Find("SensorDelDer")->localPosition, V(def.posicionSensorLatDDer));
  EXPECT_EQ(car->transform->Find("SensorTraDer")->localPosition, V(def.posicionSensorLatTDer));
  struct Rueda {
    WheelCollider* w;
    // A reference into def, which outlives the table, so no position list is copied.
    const std::vector<float>& pos;
    float radio, lat, frente;
  };
  const Rueda ruedas[] = {
      {rig->ruedaDD, def.posicionRuedaDD, def.radioRuedaDD, def.stifnessLatRuedaDD, def.stifnessFrontRuedaDD},
      {rig->ruedaDI, def.posicionRuedaDI, def.radioRuedaDI, def.stifnessLatRuedaDI, def.stifnessFrontRuedaDI},
      {rig->ruedaTD, def.posicionRuedaTD, def.radioRuedaTD, def.stifnessLatRuedaTD, def.stifnessFrontRuedaTD},
      {rig->ruedaTI, def.posicionRuedaTI, def.radioRuedaTI, def.stifnessLatRuedaTI, def.stifnessFrontRuedaTI},
  };
  // Each row ties a wheel to its own fields, so a definition value sent to the wrong wheel shows
  // up wherever the two wheels differ. The lateral value belongs in the sideways curve and the
  // frontal one in the forward curve.
  for (const Rueda& r : ruedas) {
    EXPECT_EQ(r.w->transform()->localPosition, V(r.pos)) << r.w->gameObject->name;
    EXPECT_EQ(r.w->radius, r.radio);
    EXPECT_EQ(r.w->sidewaysFriction.stiffness, r.lat);
    EXPECT_EQ(r.w->forwardFriction.stiffness, r.frente);
  }
  EXPECT_EQ(rig->ruedaDD->forwardFriction.extremumValue, stiffFrenteAntes);  // only the stiffness changes
  // The centre of mass reaches the body at the car's start, after the rig.
  Frames(1);
  // Until that frame only the CoM node has been placed; the body takes its centre of mass from it
  // when the car starts. The rig therefore has to run before the first frame.
  EXPECT_EQ(rb->centerOfMass(), V(def.posicionCoM));
}

TEST_F(JXModdeableIATest, AMissingDefinitionIsOneLogLineAndLeavesTheCarAsItWas) {
  GameObject* car = Resources::Instantiate("Prefabs/Autos/IABase", {0, 0, 0}, Quaternion::identity());
  auto* rig = car->transform->GetChild(0)->gameObject->GetComponent<JXModdeableIA>();
  // Capturing starts after the prefab is built, so only the lines written by ColectarDatos are
  // counted.
  LogCapture log;
  EXPECT_FALSE(rig->ColectarDatos("NoExiste"));
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(car->transform->Find("Carcasa")->childCount(), 0);
  // 1000 is the mass the template comes with, so an unchanged value shows that the failed load
  // wrote nothing to the body.
  EXPECT_EQ(car->GetComponent<Rigidbody>()->mass, 1000.0f);
}

}  // namespace
