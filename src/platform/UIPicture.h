#pragma once

#include <memory>

#include "platform/Color.h"
#include "platform/Component.h"

class Texture;

// A picture of the user interface: a whole texture stretched over the
// object's RectTransform, tinted by a colour. Without a texture it draws
// nothing.
class UIPicture : public Component {
 public:
  std::shared_ptr<Texture> texture;  // picture shown; null draws nothing
  Color color = Color::white();      // tint multiplied with the texture
  bool raycastTarget = false;        // true: takes the pointer, shielding widgets beneath it
};
