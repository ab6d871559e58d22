#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "TestFolders.h"

// A fresh empty scene, a seeded generator, an in-memory preference store and
// a private data folder for every test.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Prefs::Close();
    Random::InitState(12345);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = TestFolders::Fresh(std::string(info->test_suite_name()) + "." + info->name());
    Files::SetPersistentDataPath(dataDir);
  }
  void TearDown() override {
    Engine::Get().Reset();
    Prefs::Close();
  }
  // Runs frames of a fixed length.
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt);
  }
  std::string dataDir;
};
