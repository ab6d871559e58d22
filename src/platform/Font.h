#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A TrueType font rasterised once into an alpha atlas for the user
// interface: the printable ASCII and Latin-1 characters (Spanish accents, ñ,
// ¿, ¡, °). Text is laid out in canvas units from it; characters outside the
// atlas show as '?'.
class Font {
 public:
  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad from the pen position, pixels at the baked size, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates 0..1, v down
    float advance = 0;                     // pen advance, pixels at the baked size
  };
  struct Quad {
    float x0, y0, x1, y1;  // canvas units, y up
    float u0, v0, u1, v1;  // atlas coordinates
  };

  static constexpr uint32_t kFirst = 32;   // first codepoint baked
  static constexpr uint32_t kLast = 255;   // last codepoint baked

  // Reads a TrueType file and bakes it at pixelHeight. False, with a log
  // line, when the file is missing or not a font.
  bool Load(const std::string& ttfFile, float pixelHeight);
  bool loaded() const { return !atlas.empty(); }
  // The game's font: DejaVu Sans (bold) from the assets, else from the system.
  static std::string DefaultFile();

  // Decodes the next UTF-8 codepoint at i and moves i past it; a malformed
  // sequence gives U+FFFD and skips one byte.
  static uint32_t NextCodepoint(std::string_view text, size_t& i);
  const Glyph& GlyphFor(uint32_t codepoint) const;
  // Width in canvas units of one line of text at the given glyph height.
  float Measure(std::string_view utf8, float size) const;
  // Appends the quads of one line of text whose pen starts at (x, baseline),
  // canvas units, glyph height size. Returns the pen's end x.
  float Layout(std::string_view utf8, float size, float x, float baseline, std::vector<Quad>& out) const;
  // The lines a text is drawn in: split at '\n', and, when maxWidth > 0, a
  // line wider than maxWidth at this size is broken between words (the space
  // at a break is not drawn). A single word wider than maxWidth keeps a line
  // of its own. Clears `out` and fills it with views into `utf8`.
  void WrapLines(std::string_view utf8, float size, float maxWidth, std::vector<std::string_view>& out) const;
  // Ascent and descent (negative) of a line at the given size, canvas units.
  float Ascent(float size) const { return ascent_ * size / pixelHeight_; }
  float Descent(float size) const { return descent_ * size / pixelHeight_; }

  int atlasWidth = 0;            // pixels
  int atlasHeight = 0;           // pixels
  std::vector<uint8_t> atlas;    // coverage 0..255, rows top to bottom

 private:
  std::vector<Glyph> glyphs_;    // kFirst..kLast
  float pixelHeight_ = 1.0f;     // baked size, pixels
  float ascent_ = 0.0f;          // pixels at the baked size
  float descent_ = 0.0f;         // pixels at the baked size, negative
};
