#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"

class Transform;

// On an AI path container: how the editor draws the path and its nodes; the game does not use it.
class VORIACamino : public Component {
 public:
  Color lineColor = Color::white();  // colour of the path's drawing
  std::vector<Transform*> nodes;     // the path's nodes, in order
};
