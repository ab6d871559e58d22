#pragma once

#include <memory>

class Material;

// Scene-wide drawing state: the sky. Cleared when the scene goes away.
class RenderSettings {
 public:
  static std::shared_ptr<Material> skybox();          // none: cameras clear to their background colour
  static void SetSkybox(std::shared_ptr<Material> sky);
};
