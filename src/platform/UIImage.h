#pragma once

#include <memory>

#include "platform/Color.h"
#include "platform/Component.h"

class Texture;

// An image of the user interface that can be drawn partly filled: gauges,
// bars and round timers. Without a sprite it is a flat block of its colour.
class UIImage : public Component {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Texture> sprite;                // image drawn; null: a flat block of colour
  Color color = Color::white();                   // tint, or the block's colour
  Type type = Type::Simple;                       // Filled draws only fillAmount of the image
  FillMethod fillMethod = FillMethod::Horizontal;  // direction the fill grows in
  bool fillClockwise = true;                      // Radial360 only: direction of the sweep
  bool fillFromEnd = false;                       // Horizontal / Vertical: grows from the right / top edge
  float fillAmount = 1.0f;                        // fraction shown, 0..1 (Filled only)
  bool raycastTarget = false;                     // true: takes the pointer, shielding widgets beneath it

  void SetFillAmount(float value) { fillAmount = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
  // The fraction actually drawn: the whole image unless Filled.
  float VisibleFraction() const;
};
