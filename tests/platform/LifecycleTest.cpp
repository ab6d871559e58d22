/*
 * Checks the engine's lifecycle: when the component hooks run, how frames turn into physics steps
 * and clock time, and what activation, destruction and scene changes do to objects. Small
 * components append to a shared journal or bump counters, the tests run frames of known length,
 * and the recorded order or counts are compared with the expected ones. A table of re-entrant
 * cases then has the hooks themselves destroy, create, switch or load things mid-phase. The
 * phase-order test keeps its own list, because an engine system writes to it as well as a
 * component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/AsyncOperation.h"
#include "platform/Component.h"
#include "platform/LogCapture.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {
// One list for all components, so that the order of calls across different objects can be
// compared. It also outlives the components, which matters for OnDestroy entries.
std::vector<std::string> journal;

struct Probe : Component {
  std::string label;
  int updates = 0, fixed = 0, starts = 0;
  explicit Probe(std::string l) : label(std::move(l)) {}
  void Awake() override { journal.push_back(label + ".Awake"); }
  void Start() override {
    ++starts;
    journal.push_back(label + ".Start");
  }
  void Update() override {
    // Only the first update is logged, which keeps the expected journals short however many frames
    // run; the counter still covers every one.
    if (updates++ == 0) journal.push_back(label + ".Update");
  }
  void FixedUpdate() override { ++fixed; }
  void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// Instantiates a car from its Start, as a track manager does.
struct Spawner : Component {
  void Start() override {
    journal.push_back("manager.Start");
    // The journal entries before and after this call bracket it: the car's and wheel's Awake must
    // fall between them, which shows that Awake runs inside Instantiate.
    GameObject* car = Resources::Instantiate("Prueba/Auto", Vector3(1, 2, 3), Quaternion::identity());
    journal.push_back(car ? "manager.spawned" : "manager.failed");
  }
};

// The car's probe is added before the wheel's, and the expected Awake and Start order relies on
// that. The returned root is the object that takes the position given to Instantiate.
TemplateRegistration carTemplate("Prueba/Auto", [] {
  GameObject* car = GameObject::Create("Auto");
  car->AddComponent<Probe>("car");
  GameObject* wheel = GameObject::Create("Rueda", car->transform);
  wheel->AddComponent<Probe>("wheel");
  return car;
});

class Lifecycle : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    journal.clear();
  }
};

TEST_F(Lifecycle, ObjectInstantiatedInStartAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* manager = GameObject::Create("Manager");
  manager->tag = "ManagerPista";
  manager->AddComponent<Spawner>();
  Frames(2);
  std::vector<std::string> expected = {"manager.Start", "car.Awake",   "wheel.Awake", "manager.spawned",
                                       "car.Start",     "wheel.Start", "car.Update",  "wheel.Update"};
  EXPECT_EQ(journal, expected);
  GameObject* car = GameObject::Find("Auto");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->transform->position(), Vector3(1, 2, 3));
}

TEST_F(Lifecycle, StartsRunInCreationOrderOfObjectsThenComponents) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Probe>("b1");
  a->AddComponent<Probe>("a1");  // added later, but its object is older
  b->AddComponent<Probe>("b2");
  // Awake already ran inside AddComponent, so clearing here leaves only what the frame itself
  // adds.
  journal.clear();
  Frames(1);
  std::vector<std::string> expected = {"a1.Start", "b1.Start", "b2.Start", "a1.Update", "b1.Update", "b2.Update"};
  EXPECT_EQ(journal, expected);
}

TEST_F(Lifecycle, PhysicsStepsPerFrameFollowTheAccumulator) {
  struct Case {
    float dt;
    int frames;
    int steps;
  };
  // Steps are the total time over 0.02 s: six frames of 1/60 s make 0.1 s, so 5 steps. A 0.25 s
  // frame is worth 12.5 steps, and the leftover half joins the next frame, so four of them give
  // 50. The 1 s frame would owe 50 but stops at 13, which is 0.26 s and so still enough for a 0.25
  // s frame plus a remainder.
  for (Case c : {Case{1.0f / 60.0f, 6, 5}, Case{1.0f / 60.0f, 60, 50}, Case{1.0f / 30.0f, 3, 5},
                 Case{1.0f / 30.0f, 30, 50}, Case{0.02f, 10, 10}, Case{0.25f, 4, 50} /* a windowed hitch is carried whole */,
                 Case{1.0f, 1, 13} /* capped, no spiral */}) {
    // Each case needs an empty scene and accumulator, or time left over from the previous one
    // could add a step.
    Engine::Get().Reset();
    GameObject* o = GameObject::Create("o");
    Probe* p = o->AddComponent<Probe>("p");
    Frames(c.frames, c.dt);
    EXPECT_EQ(p->fixed, c.steps) << "dt " << c.dt << " frames " << c.frames;
    EXPECT_EQ(p->updates, c.frames);
  }
}

TEST_F(Lifecycle, TimeScaleZeroStopsStepsAndScaledTimeButNotFrames) {
  Probe* p = GameObject::Create("o")->AddComponent<Probe>("p");
  Frames(6);
  ASSERT_EQ(p->fixed, 5);
  Time::SetTimeScale(0.0f);
  Frames(60);
  EXPECT_EQ(p->fixed, 5);
  // Updates go on while paused, 6 + 60 = 66. Game time stays at the 0.1 s of the first six frames,
  // while real time reaches 66/60 = 1.1 s.
  EXPECT_EQ(p->updates, 66);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
  EXPECT_NEAR(Time::time(), 0.1f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 1.1f, 1e-4f);
  Time::SetTimeScale(1.0f);
  Frames(6);
  // Exactly five more steps for six more frames: the paused second has left no backlog to catch up
  // on.
  EXPECT_EQ(p->fixed, 10);
}

// Slow frames give the game clock no more than the physics steps carry, so
// scaled time and the fixed clock never drift apart (and real time keeps all).
TEST_F(Lifecycle, SlowFramesKeepTheGameClockWithTheFixedClock) {
  struct Case {
    const char* name;
    std::vector<float> pattern;  // frame times, repeated
    int repeats;
    float timeScale;
    float unscaled;  // real seconds in all
  };
  std::vector<float> hitch(30, 1.0f / 60.0f);
  hitch.push_back(0.25f);  // a windowed hitch, the longest frame the loop passes
  // A frame carries at most 13 steps, 0.26 s of game time. The 1 s frame goes far past that, and
  // at scale 8 a 1/30 s frame asks for 0.267 s, just over it. The slow-motion frames ask for only
  // 0.15 s and pass uncut.
  const Case cases[] = {
      {"UnSegundo", {1.0f}, 1, 1.0f, 1.0f},
      {"Tirones", hitch, 20, 1.0f, 20 * (0.5f + 0.25f)},
      {"CamaraLenta", {0.3f}, 5, 0.5f, 1.5f},
      {"Acelerado", {1.0f / 30.0f}, 60, 8.0f, 2.0f},
  };
  for (const Case& c : cases) {
    Engine::Get().Reset();
    Time::SetTimeScale(c.timeScale);
    Probe* p = GameObject::Create("o")->AddComponent<Probe>("p");
    float longest = 0.0f;
    for (int r = 0; r < c.repeats; ++r)
      for (float dt : c.pattern) {
        Frames(1, dt);
        longest = std::max(longest, Time::deltaTime());
      }
    // One step of tolerance, because the accumulator may still hold a remainder too short to
    // become a step.
    EXPECT_NEAR(Time::time(), Time::fixedTime(), Time::fixedDeltaTime()) << c.name;
    EXPECT_NEAR(Time::fixedTime(), p->fixed * Time::fixedDeltaTime(), 1e-3f) << c.name;
    EXPECT_LE(longest, Time::fixedDeltaTime() * Engine::Get().maxStepsPerFrame + 1e-6f) << c.name;
    EXPECT_NEAR(Time::unscaledTime(), c.unscaled, 1e-3f) << c.name;
  }
}

TEST_F(Lifecycle, DeltaTimeInsideFixedUpdateIsTheStep) {
  struct Reader : Component {
    // Starts at a value no step can have, so the test also fails if FixedUpdate never runs.
    float seen = -1;
    void FixedUpdate() override { seen = Time::deltaTime(); }
  };
  Reader* r = GameObject::Create("r")->AddComponent<Reader>();
  Frames(3, 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(r->seen, 0.02f);
  // Outside the steps deltaTime is the frame's own length again, so the value seen in FixedUpdate
  // must not leak out.
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 30.0f, 1e-6f);
}

TEST_F(Lifecycle, InactiveObjectsGetNoCallsAndAwakeOnActivation) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform);
  parent->SetActive(false);
  // The parent is already off, so this Awake is held back although the child's own flag is on.
  // That is why the journal stays empty.
  Probe* p = child->AddComponent<Probe>("child");
  Frames(6);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(p->fixed, 0);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("child"), nullptr);
  parent->SetActive(true);
  // No frame has run since SetActive, so Awake comes from the activation call itself, while Start
  // waits for the next frame.
  EXPECT_EQ(journal, std::vector<std::string>{"child.Awake"});
  Frames(1);
  EXPECT_EQ(p->starts, 1);
  EXPECT_EQ(p->updates, 1);
  parent->SetActive(false);
  Frames(5);
  EXPECT_EQ(p->updates, 1);
  // Disabled while its object is off: bringing the parent back must not re-enable the component,
  // so the update count stays at 1.
  p->enabled = false;
  parent->SetActive(true);
  Frames(5);
  EXPECT_EQ(p->updates, 1);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    GameObject* victim = nullptr;
    bool stillThere = false;
    void Update() override {
      if (!victim) return;
      GameObject::Destroy(victim);
      // Read in the same Update that asked for the destruction: the victim can still be found and
      // still has its child.
      stillThere = GameObject::Find("victim") != nullptr && victim->transform->childCount() == 1;
      // Forgotten at once, since the object is freed when this frame ends and Update runs again in
      // later frames.
      victim = nullptr;
    }
  };
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Probe>("victim");
  GameObject* child = GameObject::Create("victimChild", victim->transform);
  child->AddComponent<Probe>("child");
  Killer* k = GameObject::Create("killer")->AddComponent<Killer>();
  k->victim = victim;
  Frames(1);
  EXPECT_TRUE(k->stillThere);
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
  EXPECT_EQ(GameObject::Find("victimChild"), nullptr);
  // Only the killer is left. The child went with its parent, and neither list may keep an entry
  // for them.
  EXPECT_EQ(Engine::Get().scene().objects().size(), 1u);
  EXPECT_EQ(Engine::Get().scene().roots().size(), 1u);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "child.OnDestroy"), journal.end());
  Frames(2);  // nothing left dangling in the update lists
}

TEST_F(Lifecycle, FindByTagFirstAndAll) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  a->tag = b->tag = c->tag = "AutoIA";
  b->SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("AutoIA"), a);
  // The inactive b is skipped and the rest come in creation order; the next check shows that tags
  // are case-sensitive.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("AutoIA"), (std::vector<GameObject*>{a, c}));
  EXPECT_EQ(GameObject::FindWithTag("autoia"), nullptr);
}

TEST_F(Lifecycle, SceneChangeKeepsNothingButWhatTheBuilderMakes) {
  // Static, so the registered builder can count without capturing a local that ends with the test.
  static int built = 0;
  SceneManager::Register("PruebaA", [] {
    ++built;
    GameObject::Create("deA")->AddComponent<Probe>("a");
  });
  SceneManager::Register("PruebaB", [] { GameObject::Create("deB"); });
  ASSERT_TRUE(SceneManager::LoadScene("PruebaA"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "PruebaA");
  EXPECT_NE(GameObject::Find("deA"), nullptr);
  auto op = SceneManager::LoadSceneAsync("PruebaB");
  ASSERT_NE(op, nullptr);
  int frames = 0;
  // The bound makes a load that never completes fail the test instead of hanging it.
  while (!op->isDone && frames < 10) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(frames, 2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "PruebaB");
  EXPECT_EQ(GameObject::Find("deA"), nullptr);
  EXPECT_NE(GameObject::Find("deB"), nullptr);
  EXPECT_EQ(built, 1);
  EXPECT_FALSE(SceneManager::LoadScene("NoExiste"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("NoExiste"), nullptr);
}

// Components whose hooks reach back into the lifecycle, for the re-entrancy table.
struct Hooked : Component {
  std::string label;
  std::function<void(Hooked&)> onAwake, onStart, onDestroy;
  int awakes = 0, starts = 0, updates = 0, destroys = 0;
  void Awake() override {
    ++awakes;
    if (onAwake) onAwake(*this);
  }
  void Start() override {
    ++starts;
    if (onStart) onStart(*this);
  }
  void Update() override { ++updates; }
  void OnDestroy() override {
    ++destroys;
    journal.push_back(label + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

// The label is set after AddComponent, which may already have run Awake. An onAwake assigned to
// the result is therefore too late outside a scene build, whereas onStart and onDestroy are still
// in time.
Hooked* MakeHooked(const std::string& name, Transform* parent = nullptr) {
  auto* h = GameObject::Create(name, parent)->AddComponent<Hooked>();
  h->label = name;
  return h;
}

size_t Count(const std::string& entry) { return std::count(journal.begin(), journal.end(), entry); }

struct ReentryCase {
  const char* name;
  std::function<void()> run;  // builds, runs frames and checks
};

// Hooks that destroy, create and load from inside the lifecycle: nothing is
// freed under the engine's feet (the sanitizer build checks), each destroyed
// component hears OnDestroy once, and nothing starts that is switched off.
class LifecycleReentry : public Lifecycle, public ::testing::WithParamInterface<ReentryCase> {};

// Each case is a whole test body in a lambda, so a failed ASSERT inside it returns from the lambda
// and so ends the test.
TEST_P(LifecycleReentry, HooksThatReachBackIntoTheLifecycle) { GetParam().run(); }

// The table's lambdas are not members of the fixture and can't call its Frames, hence this free
// function.
void Frames1(int n) {
  for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0f / 60.0f);
}

// The first case is a chain: a destroys c's object, whose OnDestroy destroys e's. Meanwhile b
// destroys d and e2 as components, though their objects go too, so both are reached by two routes
// and must still hear OnDestroy once.
const ReentryCase kReentry[] = {
    {"OnDestroyDestruyeOtros",
     [] {
       // Victims made first, so a walk in creation order has passed them.
       Hooked* c = MakeHooked("c");
       Hooked* d = MakeHooked("d");
       Hooked* e = MakeHooked("e");
       Hooked* e2 = e->gameObject->AddComponent<Hooked>();
       e2->label = "e2";
       std::vector<Hooked*> parts;
       for (int i = 0; i < 8; ++i) {
         // Each of these objects has two components, "keep" and p0 to p7. Only the second is
         // destroyed, so the first must not hear OnDestroy.
         parts.push_back(MakeHooked("keep")->gameObject->AddComponent<Hooked>());
         parts.back()->label = "p" + std::to_string(i);
       }
       Hooked* a = MakeHooked("a");
       Hooked* b = MakeHooked("b");
       Hooked* f = MakeHooked("f");
       a->onDestroy = [c](Hooked&) { GameObject::Destroy(c->gameObject); };
       b->onDestroy = [d, e2](Hooked&) {
         GameObject::Destroy(d);  // a component alone, then its object
         GameObject::Destroy(d->gameObject);
         GameObject::Destroy(e2);
       };
       c->onDestroy = [e](Hooked&) { GameObject::Destroy(e->gameObject); };
       // A component destroyed alone that destroys more components alone.
       f->onDestroy = [parts](Hooked&) {
         for (Hooked* p : parts) GameObject::Destroy(p);
       };
       Frames1(1);
       // Only the component goes, so f's object stays in the scene and counts below.
       GameObject::Destroy(f);
       GameObject::Destroy(a->gameObject);
       GameObject::Destroy(b->gameObject);
       Frames1(1);
       for (const char* l : {"a", "b", "c", "d", "e", "e2", "f", "p0", "p7"})
         EXPECT_EQ(Count(std::string(l) + ".OnDestroy"), 1u) << l;
       EXPECT_EQ(Count("keep.OnDestroy"), 0u);
       // Of the 14 objects made, those of a, b, c, d and e are gone.
       EXPECT_EQ(Engine::Get().scene().objects().size(), 9u);  // the keeps and f's object
       Frames1(2);
     }},
    {"OnDestroyCreaObjetos",
     [] {
       std::vector<Hooked*> made;
       auto spawn = [&made](Hooked& self) {
         // Enough objects to move the scene's object list in memory.
         for (int i = 0; i < 40; ++i) made.push_back(MakeHooked(self.label + "+" + std::to_string(i)));
         MakeHooked("huérfano", self.transform());  // under the object going away: goes with it
       };
       Hooked* a = MakeHooked("a");
       Hooked* b = MakeHooked("b");
       a->onDestroy = spawn;
       b->onDestroy = spawn;
       Frames1(1);
       GameObject::Destroy(a->gameObject);
       GameObject::Destroy(b->gameObject);
       Frames1(1);
       EXPECT_EQ(Count("a.OnDestroy"), 1u);
       EXPECT_EQ(Count("b.OnDestroy"), 1u);
       // Two hooks made 40 each. The destroyed a and b are gone, and so are the two children made
       // under them during their own destruction.
       EXPECT_EQ(Engine::Get().scene().objects().size(), 80u);
       EXPECT_EQ(GameObject::Find("huérfano"), nullptr);
       Frames1(1);
       for (Hooked* h : made) {
         EXPECT_EQ(h->awakes, 1);
         EXPECT_EQ(h->starts, 1);
         // Exactly one update: objects born at the end of a frame first run in the next one.
         EXPECT_EQ(h->updates, 1);
       }
     }},
    {"OnDestroyAlCambiarDeEscenaCrea",
     [] {
       SceneManager::Register("PruebaVacia", [] {});
       Hooked* a = MakeHooked("a");
       a->onDestroy = [](Hooked&) { MakeHooked("tarde"); };
       Frames1(1);
       // Called between frames, LoadScene swaps the scene at once, so the old objects hear
       // OnDestroy inside this call.
       ASSERT_TRUE(SceneManager::LoadScene("PruebaVacia"));
       EXPECT_EQ(Count("a.OnDestroy"), 1u);
       EXPECT_EQ(GameObject::Find("tarde"), nullptr);  // left with the old scene
       Frames1(1);
     }},
    {"LoadSceneDesdeAwakeAlConstruirFueraDeCuadro",
     [] {
       SceneManager::Register("PruebaSegunda", [] { MakeHooked("deSegunda"); });
       SceneManager::Register("PruebaPrimera", [] {
         // The hook is assigned after AddComponent and still runs, because Awake waits until the
         // builder has finished.
         MakeHooked("dePrimera")->onAwake = [](Hooked&) { SceneManager::LoadScene("PruebaSegunda"); };
         MakeHooked("tambienDePrimera");
       });
       ASSERT_TRUE(SceneManager::LoadScene("PruebaPrimera"));
       // A load requested while another is building does not nest. It stays pending, and the next
       // frame carries it out.
       EXPECT_EQ(SceneManager::GetActiveSceneName(), "PruebaPrimera");
       auto* also = GameObject::Find("tambienDePrimera");
       ASSERT_NE(also, nullptr);
       EXPECT_EQ(also->GetComponent<Hooked>()->awakes, 1);  // the build finished
       Frames1(1);
       EXPECT_EQ(SceneManager::GetActiveSceneName(), "PruebaSegunda");
       EXPECT_NE(GameObject::Find("deSegunda"), nullptr);
     }},
    {"LoadSceneDesdeAwakeEnElCambioDeFinDeCuadro",
     [] {
       SceneManager::Register("PruebaSegunda", [] { MakeHooked("deSegunda"); });
       SceneManager::Register("PruebaPrimera", [] {
         MakeHooked("dePrimera")->onAwake = [](Hooked&) { SceneManager::LoadScene("PruebaSegunda"); };
       });
       // Requested inside a frame, so the change waits for its end. The Awake it triggers then
       // asks for a second change, which must take a frame of its own instead of chaining into the
       // first.
       MakeHooked("inicio")->onStart = [](Hooked&) { SceneManager::LoadScene("PruebaPrimera"); };
       Frames1(1);
       EXPECT_EQ(SceneManager::GetActiveSceneName(), "PruebaPrimera");
       Frames1(1);
       EXPECT_EQ(SceneManager::GetActiveSceneName(), "PruebaSegunda");
     }},
    {"StartTrasApagarEnElMismoLote",
     [] {
       Hooked* first = MakeHooked("primero");
       Hooked* disabled = MakeHooked("apagado");
       Hooked* hidden = MakeHooked("oculto");
       // The oldest object starts first and switches off two that are due in the same phase, one
       // by its component and one by its object. Neither may start until it is switched back on.
       first->onStart = [disabled, hidden](Hooked&) {
         disabled->enabled = false;
         hidden->gameObject->SetActive(false);
       };
       Frames1(2);
       EXPECT_EQ(first->starts, 1);
       EXPECT_EQ(disabled->starts, 0);
       EXPECT_EQ(hidden->starts, 0);
       EXPECT_EQ(disabled->updates, 0);
       disabled->enabled = true;
       hidden->gameObject->SetActive(true);
       Frames1(1);
       EXPECT_EQ(disabled->starts, 1);
       EXPECT_EQ(hidden->starts, 1);
       EXPECT_EQ(disabled->updates, 1);
       EXPECT_EQ(hidden->updates, 1);
     }},
    // A component that woke and then lost its object's activity waits for
    // Start however the object comes back: a Start of the same phase switching
    // it on starts it in that phase, before any Update.
    {"StartEnciendeAUnoQueEsperaba",
     [] {
       Hooked* waiting = MakeHooked("espera");
       waiting->gameObject->SetActive(false);
       Frames1(2);
       EXPECT_EQ(waiting->starts, 0);
       // Newer than the waiting object, so a single pass in creation order would already have gone
       // by it when this Start switches it on.
       Hooked* opener = MakeHooked("abre");
       opener->onStart = [waiting](Hooked&) { waiting->gameObject->SetActive(true); };
       Frames1(1);
       EXPECT_EQ(waiting->starts, 1);
       EXPECT_EQ(waiting->updates, 1);
     }},
    {"VuelvePorOtroPadre",
     [] {
       GameObject* off = GameObject::Create("apagado");
       GameObject* on = GameObject::Create("encendido");
       Hooked* waiting = MakeHooked("espera", off->transform);
       off->SetActive(false);
       Frames1(2);
       EXPECT_EQ(waiting->starts, 0);
       // The object's own active flag never changes here; it becomes active only because the new
       // parent is.
       waiting->transform()->SetParent(on->transform);
       Frames1(1);
       EXPECT_EQ(waiting->starts, 1);
     }},
    {"EncendidoYApagadoEntreCuadros",
     [] {
       Hooked* waiting = MakeHooked("espera");
       waiting->gameObject->SetActive(false);
       Frames1(1);
       waiting->gameObject->SetActive(true);
       // Off again before any frame runs, so the brief activation must not leave a Start pending,
       // nor cause a second one later.
       waiting->gameObject->SetActive(false);
       Frames1(2);
       EXPECT_EQ(waiting->starts, 0);
       waiting->gameObject->SetActive(true);
       Frames1(1);
       EXPECT_EQ(waiting->starts, 1);
     }},
    {"DestruidoMientrasEspera",
     [] {
       // Freed while it waits: nothing may reach it when objects come on later
       // (the sanitizer build checks).
       Hooked* waiting = MakeHooked("espera");
       Hooked* other = MakeHooked("otro");
       waiting->gameObject->SetActive(false);
       other->gameObject->SetActive(false);
       Frames1(1);
       GameObject::Destroy(waiting->gameObject);
       Frames1(1);
       EXPECT_EQ(Count("espera.OnDestroy"), 1u);
       other->gameObject->SetActive(true);
       Frames1(1);
       EXPECT_EQ(other->starts, 1);
     }},
};

// The case name becomes part of the test name, and googletest accepts only letters, digits and
// underscores there, without repeats.
INSTANTIATE_TEST_SUITE_P(Casos, LifecycleReentry, ::testing::ValuesIn(kReentry),
                         [](const ::testing::TestParamInfo<ReentryCase>& i) { return std::string(i.param.name); });

TEST_F(Lifecycle, MissingTemplateIsReportedNotFatal) {
  LogCapture log;
  EXPECT_EQ(Resources::Instantiate("Prefabs/NoExiste", Vector3(), Quaternion::identity()), nullptr);
  EXPECT_TRUE(log.Contains("Prefabs/NoExiste"));
}

}  // namespace

#include "platform/EngineSystem.h"

namespace {

// Shared by the component and the engine system, so their calls interleave in one sequence.
std::vector<std::string> phases;
bool recordPhases = false;  // the system stays in the engine after this test; it records only during it

struct PhaseSystem : EngineSystem {
  void FixedStep(float) override {
    if (recordPhases) phases.push_back("world");
  }
  void EndOfFrame() override {
    if (recordPhases) phases.push_back("draw");
  }
};

// Records without checking the flag, unlike the system, because its object is destroyed before the
// test ends.
struct PhaseProbe : Component {
  void Start() override { phases.push_back("Start"); }
  void FixedUpdate() override { phases.push_back("FixedUpdate"); }
  void Update() override { phases.push_back("Update"); }
  void LateUpdate() override { phases.push_back("LateUpdate"); }
  void OnDestroy() override { phases.push_back("OnDestroy"); }
};

TEST_F(Lifecycle, FrameRunsItsPhasesInTheDocumentedOrder) {
  // Added only if absent: a second copy would write "world" and "draw" twice when the test is
  // repeated in one process.
  if (!Engine::Get().FindSystem<PhaseSystem>()) Engine::Get().AddSystem(std::make_unique<PhaseSystem>());
  phases.clear();
  recordPhases = true;
  PhaseProbe* p = GameObject::Create("p")->AddComponent<PhaseProbe>();
  Frames(1, 0.045f);  // owes two steps
  GameObject::Destroy(p->gameObject);
  // A frame of no length owes no steps (0.005 s are left over from before), so it adds just the
  // draw and then the destruction, which comes after it.
  Frames(1, 0.0f);
  recordPhases = false;
  // Once marked, the object gets no more calls; it goes away at the end of the next frame.
  std::vector<std::string> expected = {"Start", "FixedUpdate", "world", "FixedUpdate", "world", "Update",
                                       "LateUpdate", "draw", "draw", "OnDestroy"};
  EXPECT_EQ(phases, expected);
}

}  // namespace

namespace {

// Hooks declared private still run.
class Hidden : public Component {
 public:
  int updates = 0, fixed = 0;

 private:
  // The engine calls through Component, and C++ checks access against that type, so a private
  // override still runs.
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixed; }
};

TEST_F(Lifecycle, PrivateHooksStillRun) {
  Hidden* h = GameObject::Create("h")->AddComponent<Hidden>();
  Frames(6);
  EXPECT_EQ(h->updates, 6);
  EXPECT_EQ(h->fixed, 5);
}

}  // namespace
