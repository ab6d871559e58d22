#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Component.h"

// A text label of the user interface. The text is UTF-8 (Spanish accents
// included); the renderer lays it out inside the object's RectTransform when
// there is one. Headless runs keep the state only.
class UIText : public Component {
 public:
  enum class Alignment { Left, Center, Right };
  enum class Overflow { Visible, Clip };  // Clip: nothing drawn outside the rect

  std::string text;                       // UTF-8 text shown
  Color color = Color::white();           // text colour
  float fontSize = 36.0f;                 // glyph height in canvas units (1440 units = screen height)
  Alignment alignment = Alignment::Left;  // horizontal placement inside the rect
  bool richText = false;                  // true: markup tags in the text are interpreted; false: drawn as written
  Overflow overflow = Overflow::Visible;  // what happens to text wider or taller than the rect
  bool wrap = false;                      // true: a line wider than the rect breaks between words onto the next

  // Replaces the text; reuses the string's storage, so a label rewritten
  // every frame with a value of similar length does not allocate.
  void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
  // Text from outside the game's own strings (a player's or driver's name):
  // markup is shown as written, the text stays on one line clipped to the
  // rect, control characters become spaces and malformed UTF-8 becomes U+FFFD.
  void SetPlainText(std::string_view value);
};
