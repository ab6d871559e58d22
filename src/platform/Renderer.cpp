/*
 * Makes a renderer's own material copies on first request and keeps them until the shared list is
 * replaced through SetSharedMaterials; editing sharedMaterials directly doesn't refresh them.
 */
#include "platform/Renderer.h"

#include "platform/Material.h"

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!instanced_) {
    instances_.clear();
    instances_.reserve(sharedMaterials.size());
    // Null entries stay null so that indexes still match the sub-meshes.
    for (const auto& m : sharedMaterials) instances_.push_back(m ? m->Clone(m->name + " (Instance)") : nullptr);
    instanced_ = true;
  }
  return instances_;
}

Material* Renderer::material() {
  const auto& mats = materials();
  return mats.empty() ? nullptr : mats.front().get();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> mats) {
  sharedMaterials = std::move(mats);
  instances_.clear();
  instanced_ = false;
}
