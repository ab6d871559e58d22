#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/MeshCollider.h"
#include "platform/MeshContactFilter.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace {

// A grid of triangles: flat on the ground (y = 0) or standing as a wall
// across x at z = along, rising to `height`.
void Malla(const char* nombre, bool pared, float along, float height) {
  GameObject* go = GameObject::Create(nombre);
  auto* mesh = go->AddComponent<MeshCollider>();
  std::vector<Vector3> v;
  std::vector<uint32_t> idx;
  const int n = 12;
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const float a = -30.0f + 60.0f * i / n, b = 60.0f * j / n;
      v.push_back(pared ? Vector3{a, b * height / 60.0f, along} : Vector3{a, 0.0f, b - 30.0f});
    }
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      const uint32_t p = j * (n + 1) + i, q = p + 1, r = p + n + 1, s = r + 1;
      idx.insert(idx.end(), {p, r, q, q, r, s});
    }
  mesh->SetMesh(std::move(v), std::move(idx));
}

struct Cuerpo {
  Vector3 pos, vel;
  bool gravedad;
};

// Every body's pose and speed after each step, bit for bit.
std::vector<float> Correr(bool filtro) {
  MeshContactFilter::enabled = filtro;
  Engine::Get().Reset();
  Malla("Suelo", false, 0, 0);
  Malla("Pared", true, 12.0f, 3.0f);
  const Cuerpo cuerpos[] = {
      {{0, 0.5f, 0}, {}, true},          // resting on the ground
      {{3, 1.5f, 0}, {}, true},          // falls a metre onto it
      {{-3, 0.8f, 0}, {}, false},        // hovers 30 cm above it: never meets it
      {{6, 0.6f, 0}, {0, 0, 12}, true},  // slides into the wall and bounces
      {{-6, 2.0f, 5}, {0, -1, 0}, false},  // sinks slowly until it lands
      {{0, 0.7f, -5}, {4, 0, 0}, false},   // skims 20 cm over the ground, then is pushed down
  };
  std::vector<Rigidbody*> rbs;
  for (const Cuerpo& c : cuerpos) {
    GameObject* o = GameObject::Create("Caja");
    o->transform->SetPosition(c.pos);
    o->AddComponent<BoxCollider>()->size = {1, 1, 2};
    auto* rb = o->AddComponent<Rigidbody>();
    rb->mass = 50.0f;
    rb->useGravity = c.gravedad;
    rb->SetVelocity(c.vel);
    rbs.push_back(rb);
  }
  std::vector<float> rastro;
  for (int paso = 0; paso < 200; ++paso) {
    if (paso == 100) rbs[5]->SetVelocity({4, -2, 0});
    Engine::Get().Frame(0.02f);
    for (Rigidbody* rb : rbs) {
      const Vector3 p = rb->transform()->position(), v = rb->velocity(), w = rb->angularVelocity();
      const Quaternion q = rb->transform()->rotation();
      rastro.insert(rastro.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z});
    }
  }
  MeshContactFilter::enabled = true;
  return rastro;
}

class MeshContactFilterTest : public EngineFixture {};

// Leaving out the pairs that cannot touch changes nothing, to the bit: boxes
// resting, falling, hovering, skimming, landing late and hitting a wall move
// exactly as they do when every pair is searched.
TEST_F(MeshContactFilterTest, BoxesMoveExactlyAsWithEveryPairSearched) {
  const std::vector<float> con = Correr(true);
  const std::vector<float> sin = Correr(false);
  ASSERT_EQ(con.size(), sin.size());
  size_t distinto = con.size();
  for (size_t i = 0; i < con.size() && distinto == con.size(); ++i)
    if (std::memcmp(&con[i], &sin[i], sizeof(float)) != 0) distinto = i;
  EXPECT_EQ(distinto, con.size()) << "first difference at step " << distinto / (13 * 6) << ", body "
                                  << distinto / 13 % 6;
  // The scene does what it says: the faller rests, the hoverer stays up, the late one lands.
  const size_t ultimo = con.size() - 13 * 6;
  EXPECT_NEAR(con[ultimo + 13 * 1 + 1], 0.5f, 0.05f);
  EXPECT_NEAR(con[ultimo + 13 * 2 + 1], 0.8f, 1e-3f);
  EXPECT_LT(con[ultimo + 13 * 4 + 1], 1.0f);
}

}  // namespace
