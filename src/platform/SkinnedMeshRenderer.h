#pragma once

#include <memory>
#include <vector>

#include "platform/Renderer.h"

class Mesh;
class Transform;

// Draws a mesh deformed by a set of bone transforms (the driver figure). The
// headless engine keeps the state only; the bones are ordinary child nodes
// that animations move.
class SkinnedMeshRenderer : public Renderer {
 public:
  std::shared_ptr<Mesh> sharedMesh;  // the model part drawn; none draws nothing
  std::vector<Transform*> bones;     // deforming nodes, in the mesh's bone order
  Transform* rootBone = nullptr;     // node the bones hang from
};
