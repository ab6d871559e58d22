#pragma once

#include <string>

class Scene;

// The object tree of a scene as JSON, for inspecting a scene from the command
// line: {"scene": name, "roots": [...]}, each object with its name, tag,
// active flag, sibling index, component type names, world position and children.
class ArbolEscena {
 public:
  static std::string Texto(const Scene& scene);
};
