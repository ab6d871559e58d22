#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "TestFolders.h"
#include "platform/Resources.h"

// An engine fixture whose resources folder is a private scratch folder the
// test fills with its own small content files.
class RecursosFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    original = Resources::assetsFolder();
    assets = TestFolders::Fresh("recursos-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(assets + "/Resources");
    Resources::SetAssetsFolder(assets);
  }
  void TearDown() override {
    Resources::SetAssetsFolder(original);
    EngineFixture::TearDown();
  }
  // Writes a text resource: ruta without extension, ".json" added.
  void Escribir(const std::string& ruta, const std::string& texto) {
    std::filesystem::path f = assets + "/Resources/" + ruta + ".json";
    std::filesystem::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary) << texto;
  }
  std::string original;
  std::string assets;
};
