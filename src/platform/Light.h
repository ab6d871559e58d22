#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

// The sun: a directional light shining along its object's forward axis. The
// renderer lights the scene with the first active, enabled one; without any
// it uses a fixed high sun.
class Light : public Component {
 public:
  Color color = Color(1.0f, 0.96f, 0.88f);  // light colour
  float intensity = 1.0f;                   // multiplier of the direct light
  float ambient = 0.45f;                    // share of light that reaches faces turned away from the sun
  float shadowStrength = 0.55f;             // darkness of the shadows under the cars, 0..1

  // The first active, enabled light of the scene in creation order; null when none.
  static Light* Sun();
};
