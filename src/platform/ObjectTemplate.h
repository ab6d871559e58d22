#pragma once

#include <string>
#include <string_view>

#include "platform/Resources.h"

class GameObject;
class Transform;

// A reference to an object template that a component makes copies of, such
// as one row of a list on a menu screen: either a template registered by
// resource path, or a builder held by the reference itself (a scene builder
// can hand a component its row layout without registering it globally).
// Every copy is a fresh object tree; the template is never shared.
class ObjectTemplate {
 public:
  ObjectTemplate() = default;
  explicit ObjectTemplate(Resources::TemplateBuilder builder) : builder_(std::move(builder)) {}
  static ObjectTemplate FromPath(std::string path);

  bool empty() const { return path_.empty() && !builder_; }
  const std::string& path() const { return path_; }

  // Builds a copy as the last child of parent (or at the scene's root when
  // parent is null), at the parent's origin, and wakes its components. Null,
  // with a log line, when the reference is empty or its builder makes nothing.
  GameObject* Instantiate(Transform* parent) const;

 private:
  std::string path_;                     // registered template path, or empty
  Resources::TemplateBuilder builder_;  // used when path_ is empty
};
