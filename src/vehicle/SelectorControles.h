#pragma once

#include "platform/Component.h"

class JXControles;

// Follows the device the player last drove with. A driving key (or the
// gamepad, which the input layer reports as those keys) puts the input
// component in keyboard mode; a finger or the mouse going down on the screen
// puts it back in touch-and-tilt mode, so the on-screen pedals work on a
// desktop too (in keyboard mode the keys re-assert throttle and brake every
// step, which would cancel a held on-screen pedal).
class SelectorControles : public Component {
 public:
  JXControles* controles = nullptr;  // the player's input component

  void Update() override;
};
