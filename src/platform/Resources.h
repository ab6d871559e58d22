#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"

class GameObject;
class Texture;
class Transform;

// Content loaded by path under assets/Resources/: text (".json" or ".txt"
// added), textures (".png" added) and object templates, which are C++
// builders registered by path. A missing resource answers none; it never
// stops the game.
class Resources {
 public:
  // The assets folder (the one holding Resources/). Found at start-up from
  // $LARGADA_RECURSOS, then next to the executable, then the source tree.
  static void SetAssetsFolder(std::string dir);
  static const std::string& assetsFolder();
  static std::string resourcesFolder();

  static std::optional<std::string> LoadText(std::string_view path);
  static bool TextExists(std::string_view path);
  // Shared, cached by path; null when there is no such picture.
  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  static bool TextureExists(std::string_view path);

  // A template builder makes its object tree in the active scene at the
  // origin and returns the root.
  using TemplateBuilder = std::function<GameObject*()>;
  static void RegisterTemplate(const std::string& path, TemplateBuilder builder);
  static bool TemplateExists(std::string_view path);
  // Builds the template, places its root at the world pose (scale 1) and
  // then wakes its components. Null, with a log line, when there is no such
  // template.
  static GameObject* Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  // Builds the template under a parent at the parent's origin.
  static GameObject* Instantiate(std::string_view path, Transform* parent);
  static void ClearTextureCache();
};

// Registers a template builder from a static initialiser.
struct TemplateRegistration {
  TemplateRegistration(const char* path, Resources::TemplateBuilder builder) {
    Resources::RegisterTemplate(path, std::move(builder));
  }
};
