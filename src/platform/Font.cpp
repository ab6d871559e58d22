/*
 * Bakes a TrueType font into a one-byte-per-pixel atlas and lays out UTF-8 text with it. Load
 * packs the characters kFirst to kLast at one pixel height and stores their boxes, texture
 * coordinates and advances. Measure, WrapLines and Layout then scale those numbers to the
 * requested size without touching the font file again. Text is decoded by NextCodepoint and looked
 * up by GlyphFor, so measuring and drawing agree on each advance.
 */
#include "platform/Font.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"

#include <stb_truetype.h>

namespace {
constexpr uint32_t kReplacement = 0xFFFD;
}

std::string Font::DefaultFile() {
  const char* candidates[] = {
#ifdef LARGADA_ASSETS_DIR
      LARGADA_ASSETS_DIR "/Fuentes/DejaVuSans-Bold.ttf",
#endif
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
  };
  std::error_code ec;
  for (const char* c : candidates)
    if (std::filesystem::exists(c, ec)) return c;
  // With no candidate present the first is still returned, so Load fails and logs a definite path.
  return candidates[0];
}

// Members are written only once packing has succeeded, so a failed Load leaves an earlier font
// usable.
bool Font::Load(const std::string& ttfFile, float pixelHeight) {
  auto bytes = Files::ReadAll(ttfFile);
  if (!bytes || bytes->empty()) {
    Log::Error("No se pudo leer la fuente " + ttfFile);
    return false;
  }
  // stb_truetype keeps this pointer instead of copying the data, so bytes must outlive each use of
  // info and the packing below.
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  stbtt_fontinfo info;
  if (stbtt_GetFontOffsetForIndex(data, 0) < 0 || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
    Log::Error("La fuente " + ttfFile + " no es TrueType");
    return false;
  }
  const int count = static_cast<int>(kLast - kFirst + 1);
  std::vector<stbtt_packedchar> packed(static_cast<size_t>(count));
  int size = 256;
  std::vector<uint8_t> pixels;
  // Grows the atlas until every character fits.
  for (;; size *= 2) {
    // Cleared on each round, since a failed attempt may leave glyphs behind. Sizes run 256, 512,
    // 1024, 2048 and 4096, then Load gives up.
    pixels.assign(static_cast<size_t>(size) * size, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, pixels.data(), size, size, 0, 2, nullptr)) return false;
    // Glyphs are rasterised at twice the resolution each way for smoother scaling; the offsets and
    // advances stb returns stay in unscaled pixels.
    stbtt_PackSetOversampling(&pc, 2, 2);
    const int ok = stbtt_PackFontRange(&pc, data, 0, pixelHeight, static_cast<int>(kFirst), count, packed.data());
    stbtt_PackEnd(&pc);
    if (ok) break;
    if (size >= 4096) {
      Log::Error("La fuente " + ttfFile + " no entra en el atlas");
      return false;
    }
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  ascent_ = static_cast<float>(asc) * scale;
  // stb gives descent as a coordinate, normally negative because it lies below the baseline.
  descent_ = static_cast<float>(desc) * scale;
  pixelHeight_ = pixelHeight;
  glyphs_.assign(static_cast<size_t>(count), Glyph{});
  for (int i = 0; i < count; ++i) {
    const stbtt_packedchar& p = packed[static_cast<size_t>(i)];
    Glyph& g = glyphs_[static_cast<size_t>(i)];
    g.x0 = p.xoff;
    g.x1 = p.xoff2;
    // Offsets of -10 and 2 become y1 = 10 above the baseline and y0 = -2 below it.
    g.y0 = -p.yoff2;  // stb's y runs down from the baseline
    g.y1 = -p.yoff;
    g.u0 = static_cast<float>(p.x0) / static_cast<float>(size);
    g.u1 = static_cast<float>(p.x1) / static_cast<float>(size);
    g.v0 = static_cast<float>(p.y0) / static_cast<float>(size);
    g.v1 = static_cast<float>(p.y1) / static_cast<float>(size);
    g.advance = p.xadvance;
  }
  atlasWidth = atlasHeight = size;
  atlas = std::move(pixels);
  return true;
}

// Needs i < s.size() and moves i forward by at least one byte, so the callers' loops end on any
// input. For the bytes C3 B1 it computes (3 << 6) | 0x31 = 0xF1, which is ñ.
uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    // A stray continuation byte or an invalid lead. Skipping just one byte lets decoding pick up
    // again at the next character.
    ++i;
    return kReplacement;
  }
  // The sequence would run past the end of the text.
  if (i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

const Font::Glyph& Font::GlyphFor(uint32_t cp) const {
  // The index below relies on '?' lying within kFirst..kLast and on glyphs_ being filled; Measure
  // and Layout check for an empty table first.
  if (cp < kFirst || cp > kLast) cp = '?';
  return glyphs_[cp - kFirst];
}

float Font::Measure(std::string_view text, float size) const {
  if (glyphs_.empty()) return 0.0f;
  float pen = 0.0f;
  for (size_t i = 0; i < text.size();) pen += GlyphFor(NextCodepoint(text, i)).advance;
  // Advances are in pixels at the baked height: a font baked at 32 and asked for at 16 gives half
  // the sum.
  return pen * size / pixelHeight_;
}

// The lines are views into text, so text must outlive out. Empty text gives one empty line, and a
// trailing newline adds one at the end.
void Font::WrapLines(std::string_view text, float size, float maxWidth, std::vector<std::string_view>& out) const {
  out.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view paragraph = text.substr(start, end - start);
    if (maxWidth <= 0.0f || Measure(paragraph, size) <= maxWidth) {
      out.push_back(paragraph);
    } else {
      // Greedy: each line takes words while they fit.
      size_t lineStart = 0;
      while (lineStart < paragraph.size()) {
        size_t cut = std::string_view::npos;  // end of the last word that fits
        size_t next = lineStart;              // where the line after it starts
        size_t pos = lineStart;
        // With room for seven equal-width characters, "uno dos tres" accepts cuts at 3 and 7,
        // rejects 12, and yields "uno dos" and "tres".
        while (pos <= paragraph.size()) {
          size_t wordEnd = paragraph.find(' ', pos);
          if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
          // Measured from the line's start each time, so the spaces between words count too.
          const bool fits = Measure(paragraph.substr(lineStart, wordEnd - lineStart), size) <= maxWidth;
          // The first word is taken even when too wide, as cut is still unset; without that the
          // outer loop would never advance.
          if (!fits && cut != std::string_view::npos) break;
          cut = wordEnd;
          next = wordEnd + 1;
          if (!fits || wordEnd == paragraph.size()) break;  // a lone word too wide stays whole
          pos = wordEnd + 1;
        }
        std::string_view line = paragraph.substr(lineStart, cut - lineStart);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);  // a broken line ends at its last word
        out.push_back(line);
        lineStart = next;
        while (lineStart < paragraph.size() && paragraph[lineStart] == ' ') ++lineStart;
      }
    }
    // Steps over the newline; at the end of the text it goes one past the size and stops the loop.
    start = end + 1;
  }
}

// Appends to out without clearing it, unlike WrapLines, and returns the pen position after the
// text, so calls can be chained along a line. Newlines do not start a new line here.
float Font::Layout(std::string_view text, float size, float x, float baseline, std::vector<Quad>& out) const {
  if (glyphs_.empty()) return x;
  const float k = size / pixelHeight_;
  for (size_t i = 0; i < text.size();) {
    const uint32_t cp = NextCodepoint(text, i);
    const Glyph& g = GlyphFor(cp);
    // Spaces and glyphs of no width move the pen but add no quad.
    if (cp != ' ' && g.x1 > g.x0)
      out.push_back({x + g.x0 * k, baseline + g.y0 * k, x + g.x1 * k, baseline + g.y1 * k, g.u0, g.v0, g.u1, g.v1});
    x += g.advance * k;
  }
  return x;
}
