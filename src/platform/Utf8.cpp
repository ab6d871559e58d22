/*
 * Checks, cleans and cuts UTF-8 by whole code points. AppendClean relies on SequenceLength to
 * judge each step of its input, while CodePoints, PopBack and Quote only look for continuation
 * bytes and so expect text that is already well formed.
 */
#include "platform/Utf8.h"

namespace Utf8 {

namespace {
bool Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t SequenceLength(std::string_view s) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) return 1;
  std::size_t n;
  char32_t cp;
  // C0 and C1 are left out because they could only start overlong forms.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (!Continuation(b)) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // E0 80 AF, for example, decodes to 0x2F, which fits in one byte, so it is refused.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;  // overlong
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;                      // surrogate
  if (cp > 0x10FFFF) return 0;
  return n;
}

std::size_t AppendClean(std::string& out, std::string_view in, Controls controls, std::size_t maxCodePoints) {
  std::size_t count = 0;
  while (!in.empty()) {
    if (maxCodePoints != 0 && count >= maxCodePoints) break;
    std::size_t n = SequenceLength(in);
    if (n == 0) {
      out.append(kReplacement);
      // Only one byte is skipped, so a valid character after a broken sequence survives: E2 82 41
      // gives two replacements and then "A".
      n = 1;
    } else {
      const auto b0 = static_cast<unsigned char>(in[0]);
      const bool c0 = n == 1 && (b0 < 0x20 || b0 == 0x7F);
      // U+0080 to U+009F are encoded as C2 80 to C2 9F.
      const bool c1 = n == 2 && b0 == 0xC2 && static_cast<unsigned char>(in[1]) < 0xA0;
      if ((c0 || c1) && controls == Controls::Drop) {
        // Skips the count below, so dropped characters use up none of the limit.
        in.remove_prefix(n);
        continue;
      }
      if ((c0 || c1) && controls == Controls::Space)
        out.push_back(' ');
      else
        out.append(in.data(), n);
    }
    in.remove_prefix(n);
    ++count;
  }
  return count;
}

std::size_t CodePoints(std::string_view s) {
  std::size_t count = 0;
  for (char c : s)
    if (!Continuation(static_cast<unsigned char>(c))) ++count;
  return count;
}

bool PopBack(std::string& s) {
  if (s.empty()) return false;
  std::size_t i = s.size() - 1;
  while (i > 0 && Continuation(static_cast<unsigned char>(s[i]))) --i;
  s.erase(i);
  return true;
}

std::string Quote(std::string_view s, std::size_t maxChars) {
  std::size_t n = 0, chars = 0;
  while (n < s.size() && chars < maxChars) {
    ++n;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    ++chars;
  }
  std::string out = "'";
  out.append(s.substr(0, n));
  out.append(n < s.size() ? "…'" : "'");
  return out;
}

}  // namespace Utf8
