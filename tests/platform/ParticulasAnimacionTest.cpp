/*
 * Steps the engine in fixed frames to check particle emission and animation clip sampling. The
 * particle tests compare emitted counts and the shared random sequence after a known stretch of
 * time. The animation test reads a child node's local pose, first directly after Play with time
 * frozen, then with frames advancing it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EngineFixture.h"
#include "platform/AnimationClip.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"

using ParticulasTest = EngineFixture;

TEST_F(ParticulasTest, EmissionFollowsItsSwitchRateSpeedAndColour) {
  GameObject* o = GameObject::Create("Tierra");
  auto* p = o->AddComponent<ParticleSystem>();
  p->rateOverTime = 10.0f;
  p->startSpeed = 4.0f;
  p->startColor = Color(0.5f, 0.4f, 0.2f, 0.1f);
  // Longer than the second simulated first, so the front particle read below has not expired.
  p->startLifetime = 10.0f;
  p->spread = 0.0f;
  Frames(60, 1.0f / 60.0f);  // one second
  // 10 per second over 60 frames of 1/60 s gives 10, with one either way for rounding.
  EXPECT_NEAR(p->emittedTotal(), 10, 1);
  ASSERT_GT(p->particleCount(), 0);
  EXPECT_NEAR(p->particles().front().velocity.magnitude(), 4.0f, 1e-3f);
  EXPECT_EQ(p->particles().front().color, Color(0.5f, 0.4f, 0.2f, 0.1f));
  p->emissionEnabled = false;
  const int antes = p->emittedTotal();
  Frames(60, 1.0f / 60.0f);
  EXPECT_EQ(p->emittedTotal(), antes);
  // Particles leave when their life ends; the pool never grows past its size.
  p->startLifetime = 0.2f;
  p->emissionEnabled = true;
  p->rateOverTime = 1000.0f;
  Frames(120, 1.0f / 60.0f);
  EXPECT_LE(p->particleCount(), p->maxParticles);
  p->Stop();
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isEmitting());
}

TEST_F(ParticulasTest, ScatterLeavesTheGamesRandomDrawsAlone) {
  // The race's draws (AI engine factors, qualifying times) must not depend on
  // how much dirt was thrown.
  auto siguiente = [this](bool conParticulas) {
    // Both runs start from one seed, so the closing draw matches only if the frames between use up
    // equally many draws.
    Random::InitState(77);
    GameObject* o = GameObject::Create("Tierra");
    auto* p = o->AddComponent<ParticleSystem>();
    p->emissionEnabled = conParticulas;
    p->rateOverTime = 200.0f;
    p->spread = 0.5f;
    Frames(30, 1.0f / 60.0f);
    if (conParticulas) {
      // 200 per second for half a second is about 100, so this proves that particles really were
      // thrown.
      EXPECT_GT(p->emittedTotal(), 50);
    }
    return Random::Range(0, 1000000);
  };
  EXPECT_EQ(siguiente(true), siguiente(false));
}

TEST_F(ParticulasTest, AClipPosesItsNodesAtANormalisedTimeAndHoldsItsEnds) {
  GameObject* figura = GameObject::Create("Figura");
  GameObject* brazo = GameObject::Create("Brazo", figura->transform);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Take 001";
  clip->length = 2.0f;
  // The track names the child it moves; its keys are in seconds, so normalised 0.5 is 1 s, halfway
  // to y 1 and 90 degrees.
  clip->pistas.push_back({"Brazo", {{0.0f, {0, 0, 0}, Quaternion::identity()}, {2.0f, {0, 1, 0}, Quaternion::Euler({0, 0, 90})}}});
  auto* anim = figura->AddComponent<Animator>();
  anim->clips.push_back(clip);
  // With time frozen, the pose comes only from the time handed to Play, which applies it without a
  // frame.
  anim->speed = 0.0f;
  struct Caso {
    float t, y, angulo;
  };
  // The last two cases lie outside 0 to 1 and must hold the first and last key.
  for (const Caso& c : {Caso{0.0f, 0.0f, 0.0f}, Caso{0.5f, 0.5f, 45.0f}, Caso{1.0f, 1.0f, 90.0f}, Caso{-0.5f, 0.0f, 0.0f},
                        Caso{1.7f, 1.0f, 90.0f}}) {
    SCOPED_TRACE(c.t);
    anim->Play("Take 001", 0, c.t);
    EXPECT_NEAR(brazo->transform->localPosition.y, c.y, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), brazo->transform->localRotation), c.angulo, 0.05f);
  }
  // A looping clip wraps instead; a missing state changes nothing.
  clip->loop = true;
  // 1.25 wraps to 0.25, which is 0.5 s into the clip and so y 0.25.
  anim->Play("Take 001", 0, 1.25f);
  EXPECT_NEAR(brazo->transform->localPosition.y, 0.25f, 1e-4f);
  anim->Play("Otro", 0, 0.0f);
  EXPECT_NEAR(brazo->transform->localPosition.y, 0.25f, 1e-4f);
  EXPECT_EQ(anim->StateIndex("Otro"), -1);
  // With speed, time runs and a clip that does not loop stops at its end.
  clip->loop = false;
  anim->speed = 1.0f;
  anim->Play("Take 001", 0, 0.0f);
  Frames(60, 1.0f / 60.0f);
  // One second of a two-second clip; the tolerance covers about two frames of drift.
  EXPECT_NEAR(brazo->transform->localPosition.y, 0.5f, 0.02f);
  Frames(300, 1.0f / 60.0f);
  EXPECT_NEAR(brazo->transform->localPosition.y, 1.0f, 1e-4f);
}
