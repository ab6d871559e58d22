#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "TestFolders.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RenderList.h"
#include "platform/SceneManager.h"
#include "platform/Texture.h"
#include "platform/UIText.h"

namespace {

constexpr int kFrames = 45;
constexpr int kSeed = 7;

// Runs the game with a capture on a virtual display (a virtual X server when
// there is one, else SDL's offscreen driver). True when it exited with 0.
bool Capture(const std::string& dir, const std::string& png) {
  const bool xvfb = std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1") == 0;
  const std::string display =
      xvfb ? "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x720x24' "
           : "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ";
  // The GL driver keeps some memory until exit; the leak checker need not list it.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + display + LARGADA_BINARY + " --datos " + dir +
                          " --escena Toay --semilla " + std::to_string(kSeed) + " --cuadros " + std::to_string(kFrames) +
                          " --captura " + png + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

float Luma(const Texture& t, int x, int y) {
  const Color c = t.GetPixel(x, y);
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

TEST(Captura, TheRaceSceneIsDrawnOnAVirtualDisplayWithItsHudText) {
  const std::string dir = TestFolders::Fresh("captura");
  const std::string png = dir + "/carrera.png";
  ASSERT_TRUE(Capture(dir, png));
  auto shot = Texture::LoadFile(png, "captura");
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 720);

  // Not blank: many colours, real contrast, a sky above and ground below.
  std::set<uint32_t> colours;
  double sum = 0, sum2 = 0;
  int n = 0;
  for (int y = 0; y < shot->height; y += 4)
    for (int x = 0; x < shot->width; x += 4) {
      const uint8_t* p = &shot->pixels[(static_cast<size_t>(y) * shot->width + x) * 4];
      colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
      const float l = Luma(*shot, x, y);
      sum += l;
      sum2 += l * l;
      ++n;
    }
  const double mean = sum / n, sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
  EXPECT_GT(colours.size(), 150u);
  EXPECT_GT(sd, 0.06);
  const Color sky = shot->GetPixel(640, 20), ground = shot->GetPixel(640, 700);
  EXPECT_GT(sky.b, sky.r);                 // blue sky overhead
  EXPECT_GT(std::abs(sky.b - ground.b) + std::abs(sky.g - ground.g), 0.1f);

  // The same scene, run here without a window from the same seed and data,
  // says where the canvas put its labels; each one drawn shows pixels of its
  // colour inside its rectangle.
  Engine::Get().Reset();
  Files::SetPersistentDataPath(dir);
  Prefs::Open(dir + "/preferencias.db");
  Random::InitState(kSeed);
  SceneManager::LoadScene("Toay");
  for (int i = 0; i < kFrames; ++i) Engine::Get().Frame(1.0f / 60.0f);
  RenderList list;
  list.Build(Engine::Get().scene(), 1280.0f / 720.0f);
  int labels = 0, drawn = 0;
  for (const auto& item : list.ui) {
    if (item.kind != RenderList::UIKind::Text) continue;
    const auto* label = static_cast<const UIText*>(item.widget);
    if (label->text.find_first_not_of(' ') == std::string::npos || label->color.a < 0.5f) continue;
    ++labels;
    const float k = 720.0f / RenderList::kCanvasHeight;
    const int x0 = std::max(0, static_cast<int>(item.rect.x * k)), x1 = std::min(1279, static_cast<int>((item.rect.x + item.rect.width) * k));
    const int y1 = std::min(719, static_cast<int>(720 - item.rect.y * k));
    const int y0 = std::max(0, static_cast<int>(720 - (item.rect.y + item.rect.height) * k));
    int match = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const Color c = shot->GetPixel(x, y);
        if (std::abs(c.r - label->color.r) < 0.12f && std::abs(c.g - label->color.g) < 0.12f &&
            std::abs(c.b - label->color.b) < 0.12f)
          ++match;
      }
    if (match >= 8) ++drawn;
  }
  Engine::Get().Reset();
  Prefs::Close();
  if (labels == 0) GTEST_SKIP() << "la escena todavía no muestra textos";
  EXPECT_GE(drawn * 4, labels * 3) << drawn << " de " << labels << " textos dibujados";
}

}  // namespace
