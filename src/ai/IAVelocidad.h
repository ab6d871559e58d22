#pragma once

#include "platform/Component.h"

// Speed marker on an AI path node: the speed to hold at this node.
class IAVelocidad : public Component {
 public:
  float velocidad = 0.0f;  // target speed at the node, game speed unit
};
