#pragma once

#include "platform/Component.h"

// The node's sibling index, kept for the path editor; the game does not read it.
class IACheckChildWaypoint : public Component {
 public:
  int orden = 0;  // sibling index of the node when the track was built
};
