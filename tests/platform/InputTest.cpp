/*
 * Drives the input layer with a scripted backend and checks what game code reads back, frame by
 * frame. SetUp installs the script and adds a reader component that logs GetKeyDown from both
 * FixedUpdate and Update, because a press must be seen once by each even though steps and frames
 * don't line up. The tests queue keys, touches or an acceleration on the script, run frames of
 * chosen length, then query Input or count the logged hits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ScriptedInput.h"

namespace {
// Writes down, per physics step and per frame, whether a key was pressed.
class Lector : public Component {
 public:
  KeyCode tecla = KeyCode::R;
  std::vector<bool> pasos;
  std::vector<bool> cuadros;
  void FixedUpdate() override { pasos.push_back(Input::GetKeyDown(tecla)); }
  void Update() override { cuadros.push_back(Input::GetKeyDown(tecla)); }
};

int Cuenta(const std::vector<bool>& v) {
  int n = 0;
  for (bool b : v) n += b;
  return n;
}
}  // namespace

class InputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    guion = &ScriptedInput::Install();
    lector = GameObject::Create("Lector")->AddComponent<Lector>();
    // The warm-up frame logs entries of its own, so both lists are emptied before the test body
    // runs.
    Frames(1, 0.02f);  // starts the reader
    lector->pasos.clear();
    lector->cuadros.clear();
  }
  void TearDown() override {
    Input::SetBackend(nullptr);
    EngineFixture::TearDown();
  }
  ScriptedInput* guion = nullptr;
  Lector* lector = nullptr;
};

// A press counts in exactly one physics step, whatever the frame holds.
TEST_F(InputTest, APressCountsInExactlyOnePhysicsStep) {
  struct Caso {
    const char* nombre;
    float primerCuadro;  // seconds of the frame the press arrives in
  };
  // A step is 0.02 s. The 0.04 s frame holds two and only the first may see the press; the 0.005 s
  // frame holds none, so the press has to wait for a step in a later frame.
  for (const Caso& c : {Caso{"two steps in the frame", 0.04f}, Caso{"one step", 0.02f}, Caso{"no step", 0.005f}}) {
    SCOPED_TRACE(c.nombre);
    lector->pasos.clear();
    guion->Tap(KeyCode::R);
    Frames(1, c.primerCuadro);
    Frames(3, 0.02f);
    EXPECT_EQ(Cuenta(lector->pasos), 1);
    EXPECT_TRUE(c.primerCuadro < 0.02f || lector->pasos.front()) << "the press belongs to the frame's first step";
  }
}

TEST_F(InputTest, HeldKeysFollowPressAndReleaseAndFramesSeeTheirOwnPresses) {
  guion->Press(KeyCode::UpArrow);
  Frames(1, 0.02f);
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_TRUE(Input::anyKey());
  guion->Release(KeyCode::UpArrow);
  Frames(1, 0.02f);
  EXPECT_FALSE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
  // A frame reads the presses that came for it, once.
  guion->Tap(KeyCode::R);
  Frames(2, 0.02f);
  EXPECT_EQ(Cuenta(lector->cuadros), 1);
  // Four frames are logged by now, two for the arrow key and two here, so size() - 2 is index 2,
  // the frame the tap arrived in.
  EXPECT_TRUE(lector->cuadros[lector->cuadros.size() - 2]);
  // A key reported down twice is one press.
  Input::ReportKey(KeyCode::R, true);
  Input::ReportKey(KeyCode::R, true);
  lector->pasos.clear();
  Frames(3, 0.02f);
  EXPECT_EQ(Cuenta(lector->pasos), 1);
}

TEST_F(InputTest, ScheduledActionsArriveOnTheirFrame) {
  const int ahora = Engine::Get().frameCount;
  guion->SetAccelerationAt(ahora + 2, {0.5f, 0, -0.8f});
  Frames(1, 0.02f);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.0f);
  Frames(1, 0.02f);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.5f);
}

TEST_F(InputTest, TouchesBeginRestAndLeave) {
  guion->Touch(3, {100, 200}, TouchPhase::Began);
  Frames(1, 0.02f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  Frames(1, 0.02f);
  // With no new report for the finger, its phase moves from Began to Stationary by itself.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  guion->Touch(3, {100, 200}, TouchPhase::Canceled);
  Frames(1, 0.02f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);  // seen once
  Frames(1, 0.02f);
  EXPECT_EQ(Input::touchCount(), 0);
  // Out of range reads nothing.
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}
