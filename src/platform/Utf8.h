#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 helpers for text that comes from outside the game's own strings.
namespace Utf8 {

inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length in bytes of the well-formed sequence at the start of `s` (1..4), or
// 0 when it is malformed (bad lead byte, bad or missing continuation, an
// overlong form, a surrogate or a value above U+10FFFF). `s` must not be empty.
std::size_t SequenceLength(std::string_view s);

// What AppendClean does with a control character (C0, DEL, C1).
enum class Controls { Keep, Space, Drop };

// Appends `in` to `out` with every malformed sequence replaced by U+FFFD and
// the control characters kept, turned into spaces or dropped. Stops before
// the code point that would exceed `maxCodePoints` (0: no limit). Returns the
// number of code points appended.
std::size_t AppendClean(std::string& out, std::string_view in, Controls controls, std::size_t maxCodePoints = 0);

// Code points in well-formed text.
std::size_t CodePoints(std::string_view s);

// Removes the last code point of well-formed text; false when it was empty.
bool PopBack(std::string& s);

// Text as an error message shows it: in single quotes, at most `maxChars`
// characters, cut on a character boundary (continuation bytes are never
// split) and marked "…" when cut.
std::string Quote(std::string_view s, std::size_t maxChars);

}  // namespace Utf8
