#include <gtest/gtest.h>

#include "AutoIAFixture.h"
#include "ai/IAPasarID.h"
#include "data/Claves.h"

namespace {

using VORIAv2Test = AutoIAFixture;

TEST_F(VORIAv2Test, PowerAndBrakesFromTheMarkerAndTheRollingStartBands) {
  Armar();
  Sesion(TipoSesion::Final);
  m->IAFreno = 1.0f;
  m->dificultad = 100.0f;
  struct Caso {
    float v, vT, distancia;
    bool limitado;
    float freno, acelerador;
  };
  const Caso casos[] = {
      {100, 100, 10, false, 0.0f, 1.0f},   // at the marker speed
      {120, 100, 10, false, 1.0f, 0.0f},   // 20 over inside the braking distance
      {110, 100, 10, false, 0.5f, 0.5f},   // 10 over: half and half
      {110, 100, 70, false, 0.0f, 1.0f},   // beyond D = 110/300*180 = 66
      {110, 100, 65, false, 0.5f, 0.5f},   // just inside it
      {75, 200, 1000, true, 1.0f, 0.0f},   // rolling start: above 70 brakes fully
      {68, 200, 1000, true, 0.0f, 0.0f},   // between 65 and 70 coasts
      {60, 200, 1000, true, 0.0f, 1.0f},   // below 65 drives
  };
  for (const Caso& c : casos) {
    m->velocidad = c.v;
    ia_->velocidadTeorica = c.vT;
    ia_->distanciaCheck = c.distancia;
    ia_->esquiveFrenajeTemporario = 0.0f;
    ia_->PotenciaYFrenos(c.limitado);
    EXPECT_FLOAT_EQ(m->debugFreno, c.freno) << c.v << " " << c.distancia;
    EXPECT_FLOAT_EQ(m->debugAcelerador, c.acelerador) << c.v << " " << c.distancia;
  }
  // The traffic brake adds to the marker's.
  m->velocidad = 100.0f;
  ia_->velocidadTeorica = 100.0f;
  ia_->esquiveFrenajeTemporario = 0.25f;
  ia_->PotenciaYFrenos(false);
  EXPECT_FLOAT_EQ(m->debugFreno, 0.25f);
  EXPECT_FLOAT_EQ(m->debugAcelerador, 0.75f);
}

TEST_F(VORIAv2Test, DifficultyScalesTheBrakingDistanceAndTheMarkerSpeed) {
  Armar();
  Marcador(fastline, 3, 100.0f);
  Sesion(TipoSesion::Final);
  m->IAFreno = 1.2f;
  m->IAGrip = 0.9f;
  struct Caso {
    float dificultad, v, distancia, vT;
  };
  const Caso casos[] = {
      {100, 150, 90 * 1.2f, 90.0f},
      {90, 150, 90 * 1.23f, 100 * 0.83f},
      {100, 450, 180 * 1.2f, 90.0f},  // speeds above 300 use the full distance
  };
  for (const Caso& c : casos) {
    m->dificultad = c.dificultad;
    EXPECT_NEAR(ia_->DistanciaFrenado(c.v), c.distancia, 1e-3f) << c.dificultad;
    ia_->CheckWaypointVelocidad();
    EXPECT_NEAR(ia_->velocidadTeorica, c.vT, 1e-3f) << c.dificultad;
  }
  EXPECT_EQ(ia_->nodoWPVelocidad, 3);
  // Horizontal distance only: the car stands 10 m before node 0, 70 m before node 3.
  car->transform->SetPosition({0, 5, -10});
  ia_->CheckWaypointVelocidad();
  EXPECT_NEAR(ia_->distanciaCheck, 70.0f, 1e-3f);
}

TEST_F(VORIAv2Test, TheMarkerSearchLooksForwardOnlyAndForgetsTheOtherPathsMarker) {
  Armar();
  Marcador(fastline, 2, 100.0f);
  Sesion(TipoSesion::Final);
  ia_->currentNode = 5;  // past the only marker: none ahead before the end of the line
  ia_->CheckWaypointVelocidad();
  EXPECT_EQ(ia_->distanciaCheck, VORIAv2::kSinMarcador);
  ia_->currentNode = 1;
  ia_->CheckWaypointVelocidad();
  EXPECT_EQ(ia_->proximoWPVelocidad, fastline->GetChild(2));
  // Into the pits (a path with no marker): the racing line's marker is not braked for.
  ia_->EntrarABoxes = true;
  ia_->EntroABoxes(1, 1);
  EXPECT_EQ(ia_->proximoWPVelocidad, nullptr);
  ia_->CheckWaypointVelocidad();
  EXPECT_EQ(ia_->distanciaCheck, VORIAv2::kSinMarcador);
  EXPECT_EQ(ia_->proximoWPVelocidad, nullptr);
}

TEST_F(VORIAv2Test, NodesAdvanceOnlyOnTheAimedNodeOfTheRightPath) {
  Armar(10, 4);
  Sesion(TipoSesion::Final);
  ia_->currentNode = 4;
  ia_->PasarDeCheck(6, true);  // out of order
  EXPECT_EQ(ia_->currentNode, 4);
  ia_->PasarDeCheck(4, false);  // a pit node while on the line
  EXPECT_EQ(ia_->currentNode, 4);
  ia_->PasarDeCheck(4, true);
  EXPECT_EQ(ia_->currentNode, 5);
  ia_->currentNode = 9;
  ia_->PasarDeCheck(9, true);  // the last index wraps to 0
  EXPECT_EQ(ia_->currentNode, 0);
}

TEST_F(VORIAv2Test, TheStintSendsTheCarToThePitsAndThePitExitBringsItBack) {
  Claves::OpcionesVueltas.Guardar(3);
  Armar(10, 4);
  Sesion(TipoSesion::Final);
  EXPECT_EQ(ia_->vueltasPermitidas, 3);
  EXPECT_EQ(ia_->currentNode, 0);  // WaypointLargada without a track manager
  // Entry marker without the flag: a plain racing-line node.
  ia_->currentNode = 7;
  ia_->EntroABoxes(2, 7);
  EXPECT_EQ(ia_->currentNode, 8);
  EXPECT_FALSE(ia_->EstaEnPitlane);
  for (int vuelta = 1; vuelta <= 3; ++vuelta) {
    EXPECT_FALSE(ia_->EntrarABoxes) << vuelta;
    ia_->TocoLinea(1);
  }
  EXPECT_TRUE(ia_->EntrarABoxes);
  EXPECT_EQ(ia_->currentNode, 1);  // the line resynchronises the target
  EXPECT_GE(ia_->vueltasPermitidas, 2);
  EXPECT_LE(ia_->vueltasPermitidas, 8);
  // With the flag the car joins the pit path at the marker's id, whatever node it aimed at.
  ia_->EntroABoxes(2, 5);
  EXPECT_TRUE(ia_->EstaEnPitlane);
  EXPECT_FALSE(ia_->EntrarABoxes);
  EXPECT_EQ(ia_->camino, boxes);
  EXPECT_EQ(ia_->currentNode, 2);
  ia_->TocoLinea(0);  // ignored in the pit lane
  EXPECT_EQ(ia_->currentNode, 2);
  ia_->PonerLimitador();
  EXPECT_EQ(m->limitadorActivo, m->limitadorBoxes);
  sensor->vueltas = 4;
  ia_->SalioDeBoxes(3);
  EXPECT_FALSE(ia_->EstaEnPitlane);
  EXPECT_EQ(ia_->camino, fastline);
  EXPECT_EQ(ia_->currentNode, 3);
  EXPECT_EQ(sensor->vueltas, 0);
  ia_->PonerLimitador();  // on the racing line: no limiter
  ia_->SacarLimitador();
  EXPECT_EQ(m->limitadorActivo, VORIAManager::kLimitadorApagado);
}

TEST_F(VORIAv2Test, ACarStuckInAHeatGoesBackToItsBoxAndRejoinsFromThere) {
  Armar(10, 4);
  Sesion(TipoSesion::Serie);
  ia_->SetearPosicionBoxes({40, 0, 5}, Quaternion::Euler(0, 90, 0));
  m->velocidad = 0.0f;
  // Before the release a standing car is not stuck.
  for (int i = 0; i < 20 * 60; ++i) ia_->CheckeoSiEstaDetenido(1.0f / 60.0f);
  EXPECT_EQ(ia_->timerDetenido, 0.0f);
  semaforo->carreraLargada = true;
  int cuadros = 0;
  while (!ia_->EstaEnBoxes && cuadros < 20 * 60) {
    ia_->CheckeoSiEstaDetenido(1.0f / 60.0f);
    ++cuadros;
  }
  EXPECT_NEAR(cuadros, 15 * 60, 1);
  EXPECT_EQ(car->transform->position(), Vector3(40, 0, 5));
  EXPECT_EQ(sensor->vueltas, -1);
  EXPECT_EQ(ia_->camino, boxes);
  EXPECT_EQ(ia_->currentNode, 0);
  EXPECT_FALSE(ia_->engrillado);
  // It is in the pit lane with its count reset: it leaves the box next frame
  // instead of being boxed again.
  EXPECT_TRUE(ia_->EstaEnPitlane);
  EXPECT_EQ(ia_->timerDetenido, 0.0f);
  EXPECT_EQ(m->limitadorActivo, m->limitadorBoxes);
  ia_->CheckeoBoxes(1.0f / 60.0f);
  EXPECT_FALSE(ia_->EstaEnBoxes);
  ia_->CheckeoSiEstaDetenido(1.0f / 60.0f);
  EXPECT_FALSE(ia_->EstaEnBoxes);
}

TEST_F(VORIAv2Test, SessionsOtherThanRacesHoldTheCarInItsBoxUntilItsTimeIsUp) {
  Armar(10, 4);
  Sesion(TipoSesion::Clasificacion);
  EXPECT_TRUE(ia_->EstaEnBoxes);
  EXPECT_TRUE(ia_->EstaEnPitlane);
  EXPECT_EQ(ia_->camino, boxes);
  EXPECT_GE(ia_->tiempoParaSalirDeBoxes, 5.0f);
  EXPECT_LE(ia_->tiempoParaSalirDeBoxes, 79.0f);
  ia_->Movimiento();
  EXPECT_EQ(m->debugFreno, 1.0f);
  EXPECT_EQ(m->debugAcelerador, 0.0f);
  ia_->CheckeoBoxes(ia_->tiempoParaSalirDeBoxes + 0.1f);
  EXPECT_FALSE(ia_->EstaEnBoxes);
  // A standing start holds the field on the brakes until the lights go out.
  Sesion(TipoSesion::Final);
  m->velocidad = 0.0f;
  ia_->Movimiento();
  EXPECT_EQ(m->debugFreno, 1.0f);
  EXPECT_EQ(m->debugAcelerador, 0.0f);
  semaforo->carreraLargada = true;
  ia_->Movimiento();
  EXPECT_EQ(m->debugAcelerador, 1.0f);
}

TEST_F(VORIAv2Test, SteeringAimsAtTheNodeShiftedByTheDodge) {
  Armar(10, 4);
  Sesion(TipoSesion::Final);
  // 10 m before node 0 on the line, heading along it: straight on.
  ia_->Direccionar();
  EXPECT_NEAR(m->debugDireccion, 0.0f, 1e-5f);
  // A positive dodge moves the aim left of the line (-x).
  ia_->esquiveTemporario = 1.0f;
  ia_->Direccionar();
  EXPECT_LT(m->debugDireccion, -0.1f);
  // An aim point on the car itself steers 0.
  ia_->esquiveTemporario = 0.0f;
  car->transform->SetPosition({0, 0, 20.0f * 9});
  ia_->currentNode = 9;
  fastline->GetChild(0)->SetPosition({0, 0, 20.0f * 9});
  ia_->Direccionar();
  EXPECT_EQ(m->debugDireccion, 0.0f);
}

}  // namespace
