#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Transform.h"

namespace {

// Counts the trigger events it hears.
struct Listener : Component {
  int enters = 0, stays = 0, exits = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider&) override { ++exits; }
};
// Hears through the handlers it inherits.
struct InheritedListener : Listener {};
// Its handlers are private: they still run.
class HiddenListener : public Component {
 public:
  int enters = 0, stays = 0;

 private:
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
};
struct StayOnly : Component {
  int stays = 0;
  void OnTriggerStay(Collider&) override { ++stays; }
};
struct Deaf : Component {
  void Update() override {}
};

TEST(ComponentHooks, TriggerHooksAreTheOnesTheClassOverrides) {
  struct Case {
    const char* name;
    uint8_t hooks, expected;
  };
  const uint8_t all = Component::kTriggerHooks;
  const Case cases[] = {
      {"Deaf", Component::HooksOf<Deaf>(), Component::kHookUpdate},
      {"Listener", Component::HooksOf<Listener>(), all},
      {"InheritedListener", Component::HooksOf<InheritedListener>(), all},
      {"StayOnly", Component::HooksOf<StayOnly>(), Component::kHookTriggerStay},
      // Private hooks cannot be inspected and count as overridden.
      {"HiddenListener", Component::HooksOf<HiddenListener>(),
       Component::kHookTriggerEnter | Component::kHookTriggerStay},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.name;
}

class TriggerSweepTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Physics::SetGravity(Vector3::zero());
  }
  // A kinematic body carrying one trigger box.
  static Rigidbody* MakeMover(const std::string& name, const Vector3& pos, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform->localPosition = pos;
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    return rb;
  }
};

// Events reach every component whose class handles them, wherever the handler
// is declared, and none else; who listens never changes the pairs: a listener
// that arrives while a pair lasts hears stays, and one that goes stops hearing.
TEST_F(TriggerSweepTest, EventsReachTheComponentsThatHandleThemAndListenersNeverChangeThePairs) {
  GameObject* zone = GameObject::Create("Zona");
  auto* box = zone->AddComponent<BoxCollider>();
  box->size = {10, 10, 10};
  box->isTrigger = true;
  for (int i = 0; i < 10; ++i) zone->AddComponent<Deaf>();
  auto* inherited = zone->AddComponent<InheritedListener>();
  auto* hidden = zone->AddComponent<HiddenListener>();
  auto* stayOnly = zone->AddComponent<StayOnly>();
  Rigidbody* mover = MakeMover("Auto", {0, 0, -20}, {1, 1, 1});
  GameObject* car = mover->gameObject;
  for (int i = 0; i < 10; ++i) car->AddComponent<Deaf>();

  Frames(3, 0.02f);  // apart
  EXPECT_EQ(inherited->enters + inherited->stays + hidden->enters + stayOnly->stays, 0);
  mover->MovePosition({0, 0, 0});
  Frames(1, 0.02f);  // inside: the step that swept it in
  EXPECT_EQ(inherited->enters, 1);
  EXPECT_EQ(hidden->enters, 1);
  EXPECT_EQ(stayOnly->stays, 0);
  Frames(4, 0.02f);
  EXPECT_EQ(inherited->stays, 4);
  EXPECT_EQ(hidden->stays, 4);
  EXPECT_EQ(stayOnly->stays, 4);

  // The car had no listener when the pair began: a late one hears stays only.
  auto* late = car->AddComponent<Listener>();
  Frames(2, 0.02f);
  EXPECT_EQ(late->enters, 0);
  EXPECT_EQ(late->stays, 2);
  // The zone's only exit handler goes: the others go on hearing stays.
  GameObject::Destroy(inherited);
  Frames(2, 0.02f);
  EXPECT_EQ(stayOnly->stays, 8);
  EXPECT_EQ(late->stays, 4);
  mover->MovePosition({0, 0, 20});
  Frames(1, 0.02f);
  EXPECT_EQ(late->exits, 1);
  EXPECT_EQ(stayOnly->stays, 8);
  EXPECT_EQ(PhysicsWorld::Get().activeTriggerPairs(), 0);
}

// A handler that adds a listener to its own object: the new one hears the
// same event in the same dispatch, as every component on the object does.
TEST_F(TriggerSweepTest, AListenerAddedByAHandlerHearsTheSameEvent) {
  struct Adder : Component {
    Listener* added = nullptr;
    void OnTriggerEnter(Collider&) override {
      if (!added) added = gameObject->AddComponent<Listener>();
    }
  };
  GameObject* zone = GameObject::Create("Zona");
  auto* box = zone->AddComponent<BoxCollider>();
  box->size = {4, 4, 4};
  box->isTrigger = true;
  auto* adder = zone->AddComponent<Adder>();
  MakeMover("Auto", {0, 0, 0}, {1, 1, 1});
  Frames(3, 0.02f);
  ASSERT_NE(adder->added, nullptr);
  EXPECT_EQ(adder->added->enters, 1);
  EXPECT_EQ(adder->added->stays, 2);
}

// Each box records whom it overlaps from its enters and exits.
struct Overlaps : Component {
  std::set<std::string> now;
  int duplicates = 0;  // an enter without an exit, or an exit without an enter
  void OnTriggerEnter(Collider& c) override {
    if (!now.insert(c.gameObject->name).second) ++duplicates;
  }
  void OnTriggerExit(Collider& c) override {
    if (now.erase(c.gameObject->name) != 1) ++duplicates;
  }
};

// Many moving trigger boxes of very different lengths crossing each other
// along x, registered in no particular order: after every step each box
// overlaps exactly the boxes whose extents meet its own.
TEST_F(TriggerSweepTest, MovingBoxesPairUpWithEveryBoxTheyMeetWhateverTheirOrderAlongX) {
  struct Mover {
    Rigidbody* rb;
    Overlaps* seen;
    Vector3 start, velocity, size;
  };
  std::vector<Mover> movers;
  for (int i = 0; i < 24; ++i) {
    Mover m;
    // Some long enough to reach past several others along x.
    m.size = {i % 5 == 0 ? Random::Range(8.0f, 20.0f) : Random::Range(0.6f, 3.0f), 1.0f, Random::Range(0.6f, 3.0f)};
    m.start = {Random::Range(-30.0f, 30.0f), 1.0f, Random::Range(-6.0f, 6.0f)};
    m.velocity = {Random::Range(-6.0f, 6.0f), 0.0f, Random::Range(-1.0f, 1.0f)};
    m.rb = MakeMover("m" + std::to_string(i), m.start, m.size);
    m.seen = m.rb->gameObject->AddComponent<Overlaps>();
    movers.push_back(m);
  }
  const float dt = 0.02f;
  int compared = 0, overlapping = 0;
  for (int step = 1; step <= 400; ++step) {
    for (Mover& m : movers) m.rb->MovePosition(m.start + m.velocity * (dt * step));
    Frames(1, dt);
    bool nearTouching = false;
    std::vector<std::set<std::string>> expected(movers.size());
    for (size_t a = 0; a < movers.size(); ++a)
      for (size_t b = a + 1; b < movers.size(); ++b) {
        const Vector3 pa = movers[a].rb->gameObject->transform->position();
        const Vector3 pb = movers[b].rb->gameObject->transform->position();
        // Gap between the boxes on x and on z (negative: they meet on that axis).
        const float gx = std::fabs(pa.x - pb.x) - 0.5f * (movers[a].size.x + movers[b].size.x);
        const float gz = std::fabs(pa.z - pb.z) - 0.5f * (movers[a].size.z + movers[b].size.z);
        if (std::fabs(gx) < 1e-3f || std::fabs(gz) < 1e-3f) nearTouching = true;
        if (gx < 0 && gz < 0) {
          expected[a].insert(movers[b].rb->gameObject->name);
          expected[b].insert(movers[a].rb->gameObject->name);
        }
      }
    if (nearTouching) continue;  // too close to call for a test outside the engine
    ++compared;
    for (size_t a = 0; a < movers.size(); ++a) {
      ASSERT_EQ(movers[a].seen->now, expected[a]) << "box " << a << " after step " << step;
      overlapping += static_cast<int>(expected[a].size());
    }
  }
  for (const Mover& m : movers) EXPECT_EQ(m.seen->duplicates, 0);
  EXPECT_GT(compared, 300);
  EXPECT_GT(overlapping, 500);  // the layout does make pairs
}

// A trigger box and a solid box moving down a row of static boxes, some of
// them triggers and some solid: after every step the trigger box overlaps
// every static box it meets and the solid one only the static triggers it
// meets; once the solid box becomes a trigger it meets the solid ones too.
TEST_F(TriggerSweepTest, AMovingBoxPairsWithTheStaticBoxesItMeetsAndTheSolidOnlyWithTriggers) {
  const int statics = 11;  // not a whole number of fours
  std::vector<bool> isTrigger;
  for (int i = 0; i < statics; ++i) {
    GameObject* go = GameObject::Create("s" + std::to_string(i));
    go->transform->localPosition = {3.0f * i, 0.0f, 0.0f};
    auto* box = go->AddComponent<BoxCollider>();
    box->size = {1, 4, 4};
    box->isTrigger = i % 3 != 2;
    isTrigger.push_back(box->isTrigger);
  }
  Rigidbody* trigger = MakeMover("gatillo", {-5, -1, 0}, {1, 1, 1});
  Rigidbody* solid = MakeMover("solido", {-5, 1, 0}, {1, 1, 1});
  solid->gameObject->GetComponent<BoxCollider>()->isTrigger = false;
  auto* seenByTrigger = trigger->gameObject->AddComponent<Overlaps>();
  auto* seenBySolid = solid->gameObject->AddComponent<Overlaps>();
  const float dt = 0.02f, speed = 10.0f;
  int compared = 0, solidMeetsSolid = 0;
  bool solidIsTrigger = false;
  for (int step = 1; step <= 400; ++step) {
    // Down the row and back; the solid box becomes a trigger on the way back.
    const float x = step <= 200 ? -5.0f + speed * dt * step : 35.0f - speed * dt * (step - 200);
    if (step == 201) {
      solid->gameObject->GetComponent<BoxCollider>()->isTrigger = true;
      solidIsTrigger = true;
    }
    trigger->MovePosition({x, -1, 0});
    solid->MovePosition({x, 1, 0});
    Frames(1, dt);
    std::set<std::string> expectTrigger, expectSolid;
    bool nearTouching = false;
    for (int i = 0; i < statics; ++i) {
      const float gap = std::fabs(x - 3.0f * i) - 1.0f;
      if (std::fabs(gap) < 1e-3f) nearTouching = true;
      if (gap >= 0) continue;
      expectTrigger.insert("s" + std::to_string(i));
      if (isTrigger[i] || solidIsTrigger) expectSolid.insert("s" + std::to_string(i));
      if (!isTrigger[i] && solidIsTrigger) ++solidMeetsSolid;
    }
    if (nearTouching) continue;
    ++compared;
    ASSERT_EQ(seenByTrigger->now, expectTrigger) << "trigger box after step " << step;
    ASSERT_EQ(seenBySolid->now, expectSolid) << "solid box after step " << step;
  }
  EXPECT_EQ(seenByTrigger->duplicates, 0);
  EXPECT_GT(compared, 300);
  EXPECT_GT(solidMeetsSolid, 10);
}

// A box that jumps across a thin plate in one step, either way, meets it
// during the step (an enter) and leaves it in the next (an exit), however the
// plate is turned.
TEST_F(TriggerSweepTest, ABoxThatJumpsAcrossAThinPlateInOneStepMeetsIt) {
  struct Case {
    const char* name;
    float yaw;           // the plate's turn about y, degrees
    float from, to;      // the box's x before and after the jump
  };
  const Case cases[] = {
      {"straight, forwards", 0.0f, -10.0f, 10.0f},
      {"straight, backwards", 0.0f, 10.0f, -10.0f},
      {"turned, forwards", 35.0f, -10.0f, 10.0f},
      {"turned, backwards", -50.0f, 10.0f, -10.0f},
  };
  float z = 0.0f;
  for (const Case& c : cases) {
    z += 100.0f;  // each case far from the others
    GameObject* plate = GameObject::Create(std::string("placa ") + c.name);
    plate->transform->localPosition = {0, 0, z};
    plate->transform->localRotation = Quaternion::Euler(0, c.yaw, 0);
    auto* box = plate->AddComponent<BoxCollider>();
    box->size = {0.2f, 4, 4};
    box->isTrigger = true;
    auto* heard = plate->AddComponent<Listener>();
    Rigidbody* mover = MakeMover(std::string("caja ") + c.name, {c.from, 0, z}, {1, 1, 1});
    Frames(2, 0.02f);
    EXPECT_EQ(heard->enters, 0) << c.name;
    mover->MovePosition({c.to, 0, z});
    Frames(1, 0.02f);
    EXPECT_EQ(heard->enters, 1) << c.name;
    Frames(1, 0.02f);
    EXPECT_EQ(heard->exits, 1) << c.name;
    EXPECT_EQ(heard->stays, 0) << c.name;
  }
}

}  // namespace
