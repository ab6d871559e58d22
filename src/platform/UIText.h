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

  std::string text;                       // UTF-8 text shown
  Color color = Color::white();           // text colour
  float fontSize = 36.0f;                 // glyph height in canvas units (1440 units = screen height)
  Alignment alignment = Alignment::Left;  // horizontal placement inside the rect

  // Replaces the text; reuses the string's storage, so a label rewritten
  // every frame with a value of similar length does not allocate.
  void SetText(std::string_view value) { text.assign(value.data(), value.size()); }
};
