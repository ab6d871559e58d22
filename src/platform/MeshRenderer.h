#pragma once

#include <memory>

#include "platform/Renderer.h"

class Mesh;

// Draws a static mesh at its object's world pose with its materials.
class MeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> mesh;  // the model part drawn; none draws nothing
};
