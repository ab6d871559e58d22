/*
 * Stores the sky material in an engine system instead of a plain static, so that the engine's
 * unload and reset calls release it.
 */
#include "platform/RenderSettings.h"

#include "platform/Engine.h"
#include "platform/EngineSystem.h"
#include "platform/Material.h"

namespace {
// Holds the scene's drawing state and drops it with the scene.
class RenderState : public EngineSystem {
 public:
  std::shared_ptr<Material> sky;
  void SceneUnloading() override { sky.reset(); }
  void Reset() override { sky.reset(); }
};

// Registers the system on first use. The raw pointer is taken before ownership moves to the engine
// and is looked up afresh on each call.
RenderState& State() {
  auto* s = Engine::Get().FindSystem<RenderState>();
  if (!s) {
    auto owned = std::make_unique<RenderState>();
    s = owned.get();
    Engine::Get().AddSystem(std::move(owned));
  }
  return *s;
}
}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() { return State().sky; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> sky) { State().sky = std::move(sky); }
