#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "data/Claves.h"
#include "hud/HUDFixture.h"
#include "hud/ProximidadAlAuto.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "race/JXDelta.h"
#include "race/JXTiempos.h"

namespace {

class HUDEscenaTest : public HUDFixture {};

TEST_F(HUDEscenaTest, SteadyFramesOfTheOverlayAllocateNothing) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);
  for (int i = 0; i < 6; ++i) {
    GameObject* ia = GameObject::Create("IA");
    ia->tag = "AutoIA";
    ia->transform->SetPosition({2.0f * i, 0, -4.0f - 3.0f * i});
  }
  ArmarHUD();
  controlador->MinimasRPM = 1000;
  controlador->CorteRPM = 9000;
  controlador->NaftaMaxima = 100.0f;
  controlador->Nafta = 50.0f;
  delta->activada = true;
  tiempos->offTracks = true;
  tiempos->mejorVuelta = 81.25f;
  resultados->AutosPorPosicion.resize(12);
  resultados->AutosPorPosicion[3].id = "Jugador";
  Frames(60 * 10);  // lights out, every label written at its longest
  AllocationCounter allocations;
  for (int i = 0; i < 120; ++i) {
    controlador->Velocidad = 100.0f + static_cast<float>(i);
    controlador->RPM = 2000 + 50 * i;
    controlador->CambioActual = 1 + i % 6;
    delta->tiempoDelta = -1.0f + 0.017f * static_cast<float>(i);
    tiempos->ultimaVuelta = 80.0f + 0.01f * static_cast<float>(i);
    if (i % 40 == 0) hud->OfftracksReset();
    Frames(1);
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_TRUE(autoObj->GetComponent<ProximidadAlAuto>()->flechitasHUD[0]->activeSelf());
}

TEST_F(HUDEscenaTest, TheRaceScenesPlayerCarCarriesTheOverlayWiredToItsComponents) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);  // the final: race layout and lights
  ASSERT_TRUE(SceneManager::LoadScene("Toay"));
  Frames(2);
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  ASSERT_NE(jugador, nullptr);
  auto* h = jugador->GetComponent<JXHUD>();
  auto* s = jugador->GetComponent<JXSpotter>();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(s, nullptr);
  ASSERT_NE(jugador->GetComponent<ProximidadAlAuto>(), nullptr);
  EXPECT_NE(h->resultados, nullptr);
  EXPECT_NE(h->managerPista, nullptr);
  EXPECT_NE(h->managerSesion, nullptr);
  EXPECT_NE(h->semaforo, nullptr);
  EXPECT_EQ(h->delta, jugador->GetComponent<JXDelta>());
  auto* t = jugador->transform->Find("Sensor")->gameObject->GetComponent<JXTiempos>();
  EXPECT_EQ(h->tiempos, t);
  EXPECT_EQ(s->tiempos, t);
  EXPECT_EQ(t->spotter, s);
  EXPECT_NE(h->anuncios, nullptr);
  EXPECT_TRUE(h->HUDCarrera[0]->activeInHierarchy());
  EXPECT_FALSE(h->HUDPractica[0]->activeInHierarchy());
  EXPECT_TRUE(h->semaforoObj->activeInHierarchy());
  EXPECT_EQ(h->txtVueltasRace->text, "0/" + std::to_string(Claves::OpcionesVueltas.Leer()) + " vueltas");
  EXPECT_EQ(h->txtPosicionRace->text.rfind("Posición: ", 0), 0u);
  EXPECT_EQ(jugador->GetComponent<ProximidadAlAuto>()->autosIA.size(),
            GameObject::FindGameObjectsWithTag("AutoIA").size());
}

}  // namespace
