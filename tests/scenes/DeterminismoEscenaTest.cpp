#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ai/IAIdentidad.h"
#include "data/Claves.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"

// A whole race scene — field drawn with the engine's generator, cars settling
// and rolling on the track's meshes — runs the same way twice from the same
// seed and choices.
namespace {

struct Pose {
  std::string id;  // which entry of the car list the car is
  Vector3 p;
  Quaternion q;
};

class DeterminismoEscena : public EngineFixture {
 protected:
  std::vector<Pose> Correr() {
    Engine::Get().Reset();
    Random::InitState(2024);
    SceneManager::LoadScene("Toay");
    Frames(300);
    std::vector<Pose> out;
    for (const char* tag : {"AutoPlayer", "AutoIA"})
      for (GameObject* o : GameObject::FindGameObjectsWithTag(tag))
        out.push_back({o->GetComponent<IAIdentidad>()->GetID(), o->transform->position(), o->transform->rotation()});
    return out;
  }
};

TEST_F(DeterminismoEscena, TheSameSeedAndChoicesGiveTheSameRace) {
  Claves::Sesion.Guardar(1);
  Claves::OpcionesTipoCarrera.Guardar(1);  // qualifying: the field in the boxes, the player rolling on
  Claves::OpcionesCantidadAutos.Guardar(1);
  std::vector<Pose> a = Correr();
  std::vector<Pose> b = Correr();
  ASSERT_EQ(a.size(), 13u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].id, b[i].id) << i;
    EXPECT_EQ(a[i].p, b[i].p) << i;
    EXPECT_EQ(a[i].q, b[i].q) << i;
  }
}

}  // namespace
