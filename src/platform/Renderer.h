#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"

class Material;

// Base of the components that draw something with materials. The shared
// materials are the ones the template gave it; the first read of `materials()`
// makes this renderer's own copies, named the material's name + " (Instance)",
// and from then on the renderer draws with those. Changing a copy therefore
// touches this renderer alone.
class Renderer : public Component {
 public:
  std::vector<std::shared_ptr<Material>> sharedMaterials;  // template materials, one per sub-mesh
  bool visible = true;                                     // false: not drawn (the object still updates)

  // This renderer's own materials; made from sharedMaterials on first use.
  const std::vector<std::shared_ptr<Material>>& materials();
  // The first own material, or null when there are none.
  Material* material();
  // True once the own copies exist.
  bool hasInstances() const { return instanced_; }
  // Replaces the template materials (and drops any copies made from the old ones).
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> mats);

 private:
  std::vector<std::shared_ptr<Material>> instances_;  // own copies, same order as sharedMaterials
  bool instanced_ = false;
};
