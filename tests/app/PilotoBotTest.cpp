#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixture.h"
#include "app/PilotoBot.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "race/JXSemaforo.h"
#include "vehicle/JXControlador.h"

// The bot driver on the player's car of a real race scene ("Toay"), with a
// fixed frame time of one physics step.
namespace {

float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class PilotoBotTest : public EngineFixture {
 protected:
  PilotoBot* Cargar() {
    EXPECT_TRUE(SceneManager::LoadScene("Toay"));
    Frames(1, 0.02f);
    GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
    if (!jugador) return nullptr;
    PilotoBot* bot = jugador->AddComponent<PilotoBot>();
    Frames(1, 0.02f);
    return bot;
  }
};

// A standing start: the bot holds the car on its grid slot until the lights
// release the field, like a player must, then drives off.
TEST_F(PilotoBotTest, HoldsOnTheGridUntilTheLightsReleaseTheField) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(0);  // the final alone: the field starts on the grid
  Claves::OpcionesCantidadAutos.Guardar(0);
  PilotoBot* bot = Cargar();
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(bot->semaforo, nullptr);
  const Vector3 grilla = bot->transform()->position();
  int cuadros = 0;
  for (; cuadros < 50 * 60 && !bot->semaforo->carreraLargada; ++cuadros) {
    Frames(1, 0.02f);
    ASSERT_LT(Horizontal(bot->transform()->position(), grilla), 0.3f) << "moved before the start, frame " << cuadros;
  }
  ASSERT_TRUE(bot->semaforo->carreraLargada);
  Frames(5 * 50, 0.02f);
  EXPECT_GT(Horizontal(bot->transform()->position(), grilla), 40.0f);
  EXPECT_GT(bot->controlador->getVelocidad(), 30.0f);
}

// Practice starts in the pit box: the bot drives the pit lane under the
// limiter the lane puts on, then joins the racing line.
TEST_F(PilotoBotTest, LeavesTheBoxUnderThePitLimiterAndJoinsTheRacingLine) {
  Claves::Sesion.Guardar(0);
  PilotoBot* bot = Cargar();
  ASSERT_NE(bot, nullptr);
  EXPECT_TRUE(bot->enBoxes);
  float peorExceso = -1e9f;
  bool conLimitador = false;
  for (int i = 0; i < 60 * 50 && bot->enBoxes; ++i) {
    Frames(1, 0.02f);
    if (bot->controlador->Limitador > 0.0f) {
      conLimitador = true;
      peorExceso = std::max(peorExceso, bot->controlador->getVelocidad() - bot->controlador->Limitador);
    }
  }
  EXPECT_FALSE(bot->enBoxes);  // out on the racing line within a minute
  EXPECT_TRUE(conLimitador);
  EXPECT_LT(peorExceso, 1.0f);  // never over the limiter's speed
}

}  // namespace
