#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Color.h"

class Texture;

// How a surface is drawn: a name (game code recognises materials by it), a
// main texture and a tint colour. Further named textures can be attached for
// shaders that use them. Templates share one Material between renderers; each
// renderer draws with its own copy (see Renderer).
class Material {
 public:
  static constexpr const char* kMainTex = "_MainTex";  // property name of the main texture
  static constexpr const char* kColor = "_Color";      // property name of the tint

  std::string name;                      // e.g. "VORSkin"; copies add " (Instance)"
  std::shared_ptr<Texture> mainTexture;  // none: drawn in the plain colour
  Color color = Color::white();          // tint multiplied with the texture
  Color emission = Color::black();       // light the surface gives off itself (lamps); black: none
  int renderQueue = 0;                   // opaque surfaces draw in ascending order (the ground under everything last)
  uint32_t version = 1;                  // bumped on change so the renderer refreshes

  static std::shared_ptr<Material> Create(std::string name, Color color = Color::white());
  // A copy with the same properties and the given name.
  std::shared_ptr<Material> Clone(std::string newName) const;

  // "_MainTex" is the main texture; other names are kept alongside it.
  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
  bool HasTexture(std::string_view property) const;

 private:
  std::vector<std::pair<std::string, std::shared_ptr<Texture>>> textures_;  // textures other than the main one
  std::vector<std::pair<std::string, Color>> colors_;                       // colours other than the tint
};
