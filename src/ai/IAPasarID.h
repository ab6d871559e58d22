#pragma once

#include "platform/Component.h"

// On the pit-entry, pit-exit and line markers: the node index to continue at.
class IAPasarID : public Component {
 public:
  int ID = 0;  // node index on the path the car continues on
};
