/*
 * Feeds injected clicks and key events to an SDLInput backend and checks what comes out through
 * Input, the pause request and a canvas button. The fixture installs a fresh backend for each test
 * and keeps a raw pointer to it for injecting. Clicks and keys are read back after Frames has run,
 * so a test injects first, runs a frame, then looks; the pause request is the exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/SDLInput.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"

namespace {

class SDLInputTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UICanvas::SetScreenSize(1280, 720);
    auto owned = std::make_unique<SDLInput>(1280, 720);
    // Taken before std::move empties owned. Tests must not use it once TearDown has replaced the
    // backend.
    input = owned.get();
    Input::SetBackend(std::move(owned));
  }
  void TearDown() override {
    Input::SetBackend(nullptr);
    // The screen size is static, so 1280 by 720 would otherwise carry over into later tests of the
    // same process.
    UICanvas::SetScreenSize(2560, 1440);
    EngineFixture::TearDown();
  }
  SDLInput* input = nullptr;
};

TEST_F(SDLInputTest, KeycodesMapToTheKeysTheGameReads) {
  struct Case {
    int32_t sdl;
    KeyCode key;
  };
  // SDL gives a printable key its character value and marks a keycode made from a scancode with
  // bit 30. A key with no mapping, here '?', must give None.
  const Case cases[] = {
      {'a', KeyCode::A},           {'z', KeyCode::Z},           {'c', KeyCode::C},
      {'0', KeyCode::Alpha0},      {'9', KeyCode::Alpha9},      {27, KeyCode::Escape},
      {13, KeyCode::Return},       {' ', KeyCode::Space},       {(1 << 30) | 82, KeyCode::UpArrow},
      {(1 << 30) | 80, KeyCode::LeftArrow}, {'?', KeyCode::None},  {(1 << 30) | 58, KeyCode::F1},
  };
  for (const Case& c : cases) EXPECT_EQ(SDLInput::Map(c.sdl), c.key) << c.sdl;
}

TEST_F(SDLInputTest, AClickPressesAndReleasesAnOnScreenButtonThroughTheCanvas) {
  GameObject* raiz = GameObject::Create("Canvas");
  raiz->AddComponent<UICanvas>();
  GameObject* o = GameObject::Create("Acelerador", raiz->transform);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->anchoredPosition = {200, 200};  // canvas units: two per pixel at 720 pixels high
  rt->sizeDelta = {200, 100};
  auto* b = o->AddComponent<UIButton>();
  b->targetGraphic = o->AddComponent<UIImage>();
  std::vector<std::string> log;
  b->onPress.AddListener([&] { log.push_back("press"); });
  b->onRelease.AddListener([&] { log.push_back("release"); });
  b->onClick.AddListener([&] { log.push_back("click"); });
  Frames(1);
  // Canvas y grows upwards and window y downwards: 200 units up is 100 pixels up, so 620 down.
  input->InjectClick(100, 720 - 100, true);  // the button's centre, from the window's top left
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"press"}));
  EXPECT_TRUE(b->pressed());
  input->InjectClick(100, 720 - 100, false);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"press", "release", "click"}));
  // A click beside it presses nothing.
  input->InjectClick(400, 300, true);
  input->InjectClick(400, 300, false);
  Frames(2);
  // Pixel (400, 300) is canvas (800, 840), outside the button's 100 to 300 by 150 to 250, so the
  // log keeps its three entries.
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SDLInputTest, KeysReachInputHeldAndTappedAndTheArrowsLeanTheTilt) {
  Frames(1);
  input->InjectKey(KeyCode::UpArrow, true);
  Frames(1);
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  // Down and up between two frames still counts as a press.
  input->InjectKey(KeyCode::C, true);
  input->InjectKey(KeyCode::C, false);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  EXPECT_FALSE(Input::GetKey(KeyCode::C));
  EXPECT_TRUE(Input::GetKey(KeyCode::UpArrow));
  EXPECT_TRUE(input->TakePause() == false);
  input->InjectKey(KeyCode::Escape, true);
  // No frame runs after the key, so injecting Escape raises the request at once. Reading it clears
  // it, hence the false that follows.
  EXPECT_TRUE(input->TakePause());
  EXPECT_FALSE(input->TakePause());

  // No sensor and no gamepad: the steering arrows lean the made-up tilt, a little each frame.
  EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-6f);
  input->InjectKey(KeyCode::RightArrow, true);
  Frames(1);
  const float first = Input::acceleration().x;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.2f);
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    Input::acceleration();  // the game reads the devices every frame
  }
  EXPECT_NEAR(Input::acceleration().x, 0.67f, 1e-4f);
  // With x at 0.67 this is about -0.742, which keeps the x and z parts together at length one.
  EXPECT_NEAR(Input::acceleration().z, -std::sqrt(1.0f - 0.67f * 0.67f), 1e-4f);
  input->InjectKey(KeyCode::RightArrow, false);
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    Input::acceleration();
  }
  EXPECT_NEAR(Input::acceleration().x, 0.0f, 1e-4f);
}

}  // namespace
