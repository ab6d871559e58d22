/*
 * Hands marker objects straight to the sensor's Cruzar, with no physics involved, and reads what
 * follows: laps, times and sectors from the car's IAIdentidad, target node and pit state from ia_,
 * limiter from m. Armar has to come first because it sets up the car and paths the tests use, and
 * Sesion then starts the session. Time is written into sensor->time by hand, so lap times can be
 * compared exactly. Crossings build on the state left by earlier ones, so their order within a
 * test matters.
 */
#include <gtest/gtest.h>

#include "AutoIAFixture.h"
#include "ai/IAIdentidad.h"
#include "ai/IAPasarID.h"

namespace {

class IASensorTest : public AutoIAFixture {
 protected:
  // The tag defaults to "Untagged", so a marker made with a name alone can only be recognised by
  // that name.
  GameObject* Marca(const char* nombre, const char* tag = "Untagged", Transform* padre = nullptr) {
    GameObject* o = GameObject::Create(nombre, padre);
    o->tag = tag;
    return o;
  }
  IAIdentidad* identidad() { return car->GetComponent<IAIdentidad>(); }
};

TEST_F(IASensorTest, TheFirstLineCrossingStartsTheClockAndTheNextOnesGiveLapTimes) {
  Armar();
  Sesion(TipoSesion::Final);
  GameObject* linea = Marca("VOR_Start");
  sensor->time = 12.0f;
  sensor->Cruzar(*linea);
  EXPECT_EQ(identidad()->vueltas, 1);
  EXPECT_EQ(identidad()->ultimoTiempo, IASensor::kSinTiempo);
  EXPECT_EQ(identidad()->mejorTiempo, IASensor::kSinTiempo);
  GameObject* sec1 = Marca("VOR_Sec1");
  GameObject* sec2 = Marca("VOR_Sec2");
  sensor->Cruzar(*sec1);
  sensor->Cruzar(*sec2);
  // The lap time is the reading itself and not a difference: 12 at the first crossing and 80 at
  // this one give 80, not 68.
  sensor->time = 80.0f;
  sensor->Cruzar(*linea);
  EXPECT_EQ(identidad()->vueltas, 2);
  EXPECT_EQ(identidad()->ultimoTiempo, 80.0f);
  EXPECT_EQ(identidad()->mejorTiempo, 80.0f);
  // Backing over the line and driving over it again is no lap.
  sensor->time = 3.0f;
  // No sector was crossed since the last lap, so neither crossing counts; if one did, 3 would
  // become the best time.
  sensor->Cruzar(*linea);
  sensor->Cruzar(*linea);
  EXPECT_EQ(identidad()->vueltas, 2);
  EXPECT_EQ(identidad()->ultimoTiempo, 80.0f);
  sensor->Cruzar(*sec1);
  sensor->Cruzar(*sec2);
  sensor->time = 85.0f;
  sensor->Cruzar(*linea);
  EXPECT_EQ(identidad()->vueltas, 3);
  EXPECT_EQ(identidad()->ultimoTiempo, 85.0f);
  EXPECT_EQ(identidad()->mejorTiempo, 80.0f);
  // Sectors are reported as they come.
  sensor->Cruzar(*Marca("VOR_Sec2"));
  EXPECT_EQ(identidad()->sectores, 2);
  sensor->Cruzar(*Marca("VOR_Sec1"));
  EXPECT_EQ(identidad()->sectores, 1);
}

TEST_F(IASensorTest, AfterAReturnToTheBoxTheFirstTwoCrossingsGiveNoTime) {
  Armar();
  Sesion(TipoSesion::Final);
  GameObject* linea = Marca("VOR_Start");
  ia_->MeterAuto();
  // -1 marks a car put in its box and 0 one that has left it; the next line crossing makes it lap
  // 1, still without a time.
  EXPECT_EQ(sensor->vueltas, -1);
  ia_->SalioDeBoxes(0);
  EXPECT_EQ(sensor->vueltas, 0);
  sensor->time = 50.0f;
  sensor->Cruzar(*linea);
  EXPECT_EQ(identidad()->vueltas, 1);
  EXPECT_EQ(identidad()->ultimoTiempo, IASensor::kSinTiempo);
  sensor->Cruzar(*Marca("VOR_Sec1"));
  sensor->Cruzar(*Marca("VOR_Sec2"));
  // With both sectors passed, this second crossing already closes a timed lap of 70.
  sensor->time = 70.0f;
  sensor->Cruzar(*linea);
  EXPECT_EQ(identidad()->vueltas, 2);
  EXPECT_EQ(identidad()->ultimoTiempo, 70.0f);
}

TEST_F(IASensorTest, MarkersGoToTheFollowerByTagBeforeName) {
  Armar(10, 4);
  Sesion(TipoSesion::Final);
  // A racing-line node named like the start line only moves the target.
  Transform* nodo0 = fastline->GetChild(0);
  nodo0->gameObject->tag = "VORWPFastline";
  nodo0->gameObject->name = "VOR_Start";
  sensor->Cruzar(*nodo0->gameObject);
  EXPECT_EQ(ia_->currentNode, 1);
  EXPECT_EQ(identidad()->vueltas, 0);
  // A line marker without its id does nothing; with it, it resynchronises the target.
  GameObject* linea = Marca("Linea", "VORWPLinea");
  sensor->Cruzar(*linea);
  EXPECT_EQ(ia_->vueltasDadas, 0);
  linea->AddComponent<IAPasarID>()->ID = 6;
  sensor->Cruzar(*linea);
  // The target jumps from node 1 straight to 6, which is also the node used as pit entry below.
  EXPECT_EQ(ia_->currentNode, 6);
  EXPECT_EQ(ia_->vueltasDadas, 1);
  // Pit entry with the stint done, then the limiter nodes of the pit path.
  ia_->EntrarABoxes = true;
  Transform* entrada = fastline->GetChild(6);
  entrada->gameObject->tag = "VORWPEntradaBox";
  entrada->gameObject->AddComponent<IAPasarID>()->ID = 1;
  // The entry's ID of 1 is a node of the pit path, which is why the next crossing is that path's
  // child 1 and moves the target to 2.
  sensor->Cruzar(*entrada->gameObject);
  EXPECT_TRUE(ia_->EstaEnPitlane);
  boxes->GetChild(1)->gameObject->tag = "VORWPPitlaneLimitadorON";
  sensor->Cruzar(*boxes->GetChild(1)->gameObject);
  EXPECT_EQ(ia_->currentNode, 2);
  EXPECT_EQ(m->limitadorActivo, m->limitadorBoxes);
  boxes->GetChild(2)->gameObject->tag = "VORWPPitlaneLimitadorOFF";
  sensor->Cruzar(*boxes->GetChild(2)->gameObject);
  EXPECT_EQ(ia_->currentNode, 3);
  EXPECT_EQ(m->limitadorActivo, VORIAManager::kLimitadorApagado);
  // The box marker puts a car of the pit lane back in its box.
  ia_->SetearPosicionBoxes({50, 0, 0}, Quaternion::identity());
  // This relies on the car still being in the pit lane: the limiter-off node did not take it out.
  sensor->Cruzar(*Marca("Guardar", "VORWPGuardarAuto"));
  EXPECT_TRUE(ia_->EstaEnBoxes);
  EXPECT_EQ(car->transform->position(), Vector3(50, 0, 0));
}

}  // namespace
