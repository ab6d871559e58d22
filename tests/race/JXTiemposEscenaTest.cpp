#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "EngineFixture.h"
#include "ai/IAIdentidad.h"
#include "data/Claves.h"
#include "data/MejorTiempo.h"
#include "platform/BezierPath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Rigidbody.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "race/JXDelta.h"
#include "race/JXManagerPista.h"
#include "race/ManagerSesionORLU.h"
#include "race/JXPosicion.h"
#include "race/JXResultados.h"
#include "race/JXTiempos.h"

namespace {
// The player's car in a real race scene, carried along the racing line at
// 100 m/s: the timing on its sensor meets the track's own volumes and the
// markers its lap delta laid.
class TiemposEscena : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Log::SetQuiet(true);
  }
  void TearDown() override {
    Log::SetQuiet(false);
    EngineFixture::TearDown();
  }
};
}  // namespace

TEST_F(TiemposEscena, TwoLapsOnTheRacingLineCountTimeAndPlaceThePlayer) {
  Claves::Sesion.Guardar(2);  // time attack: the player alone, in the pits
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Frames(1);
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  ASSERT_NE(jugador, nullptr);
  JXTiempos* tiempos = jugador->transform->Find("Sensor")->gameObject->GetComponent<JXTiempos>();
  auto* delta = jugador->GetComponent<JXDelta>();
  auto* posicion = jugador->GetComponent<JXPosicion>();
  ASSERT_NE(tiempos, nullptr);
  ASSERT_NE(delta, nullptr);
  ASSERT_NE(posicion, nullptr);
  EXPECT_EQ(tiempos->identidad, jugador->GetComponent<IAIdentidad>());
  EXPECT_EQ(tiempos->delta, delta);
  EXPECT_EQ(tiempos->posiciones, posicion);
  ASSERT_NE(delta->camino, nullptr);
  EXPECT_EQ(delta->camino->transform()->childCount(), JXDelta::kMarcadores);

  // The racing line, a point every metre, starting a few metres before the line.
  Transform* fast = GameObject::FindWithTag("Pista")->transform->Find("IA/Fastline");
  ASSERT_NE(fast, nullptr);
  std::vector<Vector3> vuelta;
  for (int i = 0; i < fast->childCount(); ++i) {
    Vector3 a = fast->GetChild(i)->position(), b = fast->GetChild((i + 1) % fast->childCount())->position();
    a.y = b.y = 0.0f;
    const int pasos = std::max(1, static_cast<int>(Vector3::Distance(a, b)));
    for (int k = 0; k < pasos; ++k) vuelta.push_back(Vector3::Lerp(a, b, static_cast<float>(k) / pasos));
  }
  std::vector<Vector3> recorrido(vuelta.end() - 15, vuelta.end());
  for (int v = 0; v < 2; ++v) recorrido.insert(recorrido.end(), vuelta.begin(), vuelta.end());
  recorrido.insert(recorrido.end(), vuelta.begin(), vuelta.begin() + 30);

  auto* rb = jugador->GetComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->useGravity = false;
  jugador->transform->SetPosition(recorrido[0]);
  rb->SetPosition(recorrido[0]);
  float maxPosicion = 0.0f;
  float maxDelta = 0.0f;
  for (size_t i = 2; i < recorrido.size(); i += 2) {
    rb->MovePosition(recorrido[i]);
    rb->MoveRotation(Quaternion::LookRotation(recorrido[i] - recorrido[i - 2]));
    Frames(1, 0.02f);
    maxPosicion = std::max(maxPosicion, posicion->getPosicion());
    if (tiempos->getVueltas() == 1 && delta->getDeltaActivo()) maxDelta = std::max(maxDelta, std::abs(delta->getDeltaPos()));
  }

  // The first crossing only starts the clock; both laps after it are timed.
  EXPECT_EQ(tiempos->getVueltas(), 2);
  const float esperado = static_cast<float>(vuelta.size()) / 100.0f;  // s at 100 m/s
  EXPECT_NEAR(tiempos->getUltimaVuelta(), esperado, 0.06f);
  EXPECT_NEAR(tiempos->getMejorTiempo(), esperado, 0.06f);
  EXPECT_FALSE(tiempos->getOfftracks());
  // At the same speed on both laps the delta stays near zero all round the second one.
  EXPECT_TRUE(delta->getDeltaActivo());
  EXPECT_LT(maxDelta, 0.05f);
  // The markers carried the position round the lap; just past the line it starts again.
  EXPECT_GT(maxPosicion, 0.99f);
  EXPECT_LT(posicion->getPosicion(), 0.05f);
  auto* res = GameObject::FindWithTag("ManagerPista")->GetComponent<JXResultados>();
  const AutoResultado* fila = res->BuscarAutoPorIDVueltas("Jugador");
  ASSERT_NE(fila, nullptr);
  EXPECT_EQ(fila->vueltas, 2);
  EXPECT_FLOAT_EQ(fila->mejorTiempo, tiempos->getMejorTiempo());
  EXPECT_EQ(res->getPosicion(), 1);
  // Time attack keeps the best lap in the track's file.
  MejorTiempo record;
  ASSERT_TRUE(JXTiempos::LeerMejorTiempo("Toay", record));
  EXPECT_FLOAT_EQ(record.mejorTiempo, tiempos->getMejorTiempo());
}

TEST_F(TiemposEscena, AQualifyingLapEndsTheSessionAndTheNextSessionStartsEveryoneAfresh) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesCantidadAutos.Guardar(0);  // ten AI cars, parked in their boxes through qualifying
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Frames(1);
  GameObject* manager = GameObject::FindWithTag("ManagerPista");
  auto* res = manager->GetComponent<JXResultados>();
  auto* pistaManager = manager->GetComponent<JXManagerPista>();
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  JXTiempos* tiempos = jugador->transform->Find("Sensor")->gameObject->GetComponent<JXTiempos>();
  // Every car has its row before anyone reports.
  EXPECT_EQ(res->getCantAutos(), 11);
  EXPECT_EQ(res->getPosicion(), 11);
  Transform* crono = GameObject::FindWithTag("Pista")->transform->Find("Cronometraje");
  const auto pasar = [&](const char* nombre) {
    Frames(50, 0.02f);
    tiempos->Cruzar(*crono->Find(nombre)->gameObject);
  };
  pasar("VOR_Start");  // from the qualifying start behind the line: the clock starts
  pasar("VOR_Sec1");
  pasar("VOR_Sec2");
  pasar("VOR_Start");
  ASSERT_EQ(tiempos->getVueltas(), 1);
  EXPECT_NEAR(tiempos->getMejorTiempo(), 3.0f, 1e-4f);
  Frames(1);
  ASSERT_TRUE(res->CarreraTerminada());
  const std::vector<AutoResultado>& q = res->getAutosQualy();
  ASSERT_EQ(q.size(), 11u);
  EXPECT_EQ(q[0].id, "Jugador");
  // The results screen got the frozen result and handed it to the track manager.
  EXPECT_EQ(pistaManager->resultadosProvi.size(), 11u);
  EXPECT_EQ(pistaManager->resultadosProvi[0].id, "Jugador");
  EXPECT_EQ(pistaManager->managerSesiones->posicionJugador, 1);

  // On to the heat, gridded in qualifying order.
  pistaManager->NuevaSesion(q);
  EXPECT_EQ(tiempos->getVueltas(), 0);
  EXPECT_FLOAT_EQ(tiempos->getMejorTiempo(), JXTiempos::kSinTiempo);
  EXPECT_TRUE(tiempos->saleDeBoxes);
  EXPECT_EQ(res->getResultadoSesion(), nullptr);
  EXPECT_EQ(res->getCantAutos(), 11);
  EXPECT_EQ(res->getPosicion(), 1);
  ASSERT_EQ(res->getAutosPVueltas().size(), 11u);
  for (size_t i = 0; i < q.size(); ++i) EXPECT_EQ(res->getAutosPVueltas()[i].id, q[i].id);
  Frames(1);
  EXPECT_FALSE(res->CarreraTerminada());
  // Leaving the unfinished heat pays nothing.
  res->AbandonoSesion();
  EXPECT_EQ(Claves::ComprasJugadorDinero.Leer(), 500);
}
