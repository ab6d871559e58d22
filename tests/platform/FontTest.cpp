#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Font.h"

namespace {

TEST(FontTest, Utf8DecodesSpanishTextAndSurvivesBrokenBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  const Case cases[] = {
      {"Posición", {'P', 'o', 's', 'i', 'c', 'i', 0xF3, 'n'}},
      {"¿Año?", {0xBF, 'A', 0xF1, 'o', '?'}},
      {"1°", {'1', 0xB0}},
      {"a\xC3", {'a', 0xFFFD}},          // cut in the middle of a character
      {"\xFF" "b", {0xFFFD, 'b'}},       // a byte that never starts one
      {"\xE2\x82\xAC", {0x20AC}},        // three bytes, outside the atlas
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> got;
    for (size_t i = 0; i < c.text.size();) got.push_back(Font::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints) << c.text;
  }
}

TEST(FontTest, BakedFontLaysOutAccentsAndScalesWithTheSize) {
  Font f;
  ASSERT_TRUE(f.Load(Font::DefaultFile(), 48.0f)) << Font::DefaultFile();
  std::vector<Font::Quad> quads;
  const float end = f.Layout("Año 1°", 36.0f, 10.0f, 100.0f, quads);
  EXPECT_EQ(quads.size(), 5u);  // the space draws nothing
  EXPECT_NEAR(end - 10.0f, f.Measure("Año 1°", 36.0f), 1e-3f);
  EXPECT_NEAR(f.Measure("Año", 72.0f), 2.0f * f.Measure("Año", 36.0f), 1e-3f);
  // The tilde of the ñ sits above the x-height of the o next to it.
  EXPECT_GT(quads[1].y1, quads[2].y1);
  // A character outside the atlas takes the width of '?', not nothing.
  EXPECT_NEAR(f.Measure("\xE2\x82\xAC", 36.0f), f.Measure("?", 36.0f), 1e-3f);
  Font broken;
  EXPECT_FALSE(broken.Load("/no/existe.ttf", 48.0f));
  EXPECT_EQ(broken.Measure("abc", 36.0f), 0.0f);
}

}  // namespace

namespace {

TEST(FontTest, WrappingBreaksBetweenWordsAndKeepsAnOverlongWordWhole) {
  Font f;
  ASSERT_TRUE(f.Load(Font::DefaultFile(), 48.0f));
  const float w = f.Measure("uno dos", 36.0f);  // room for two short words
  struct Case {
    const char* text;
    float width;
    std::vector<std::string_view> lines;
  };
  const Case cases[] = {
      {"uno dos tres cuatro", w, {"uno dos", "tres", "cuatro"}},
      {"uno dos tres cuatro", 0.0f, {"uno dos tres cuatro"}},          // no width: no wrapping
      {"uno\ndos tres", w * 4, {"uno", "dos tres"}},                   // line breaks kept
      {"uno Anticonstitucional dos", w, {"uno", "Anticonstitucional", "dos"}},
      {"uno  dos   tres", w, {"uno", "dos", "tres"}},                  // no line starts or ends with a space
      {"", w, {""}},
  };
  std::vector<std::string_view> got;
  for (const Case& c : cases) {
    f.WrapLines(c.text, 36.0f, c.width, got);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

}  // namespace
