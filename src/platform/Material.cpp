/*
 * Creates and copies materials and finds their textures and colours by property name. The main
 * texture and the tint have their own fields; other names sit in lists searched in order, where
 * setting a known name overwrites its entry. Both setters raise version, even if the value is the
 * same.
 */
#include "platform/Material.h"

#include "platform/Texture.h"

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = color;
  return m;
}

std::shared_ptr<Material> Material::Clone(std::string newName) const {
  // Copies the texture pointers, not the textures, so both materials share them.
  auto m = std::make_shared<Material>(*this);
  m->name = std::move(newName);
  m->version = 1;
  return m;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  ++version;
  if (property == kMainTex) {
    mainTexture = std::move(texture);
    return;
  }
  for (auto& [key, tex] : textures_)
    if (key == property) {
      tex = std::move(texture);
      return;
    }
  // A null texture is stored too; HasTexture then answers false, as for an unknown name.
  textures_.emplace_back(std::string(property), std::move(texture));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  if (property == kMainTex) return mainTexture;
  for (const auto& [key, tex] : textures_)
    if (key == property) return tex;
  return nullptr;
}

bool Material::HasTexture(std::string_view property) const { return GetTexture(property) != nullptr; }

void Material::SetColor(std::string_view property, Color c) {
  ++version;
  if (property == kColor) {
    color = c;
    return;
  }
  for (auto& [key, value] : colors_)
    if (key == property) {
      value = c;
      return;
    }
  colors_.emplace_back(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
  if (property == kColor) return color;
  for (const auto& [key, value] : colors_)
    if (key == property) return value;
  // White leaves a colour unchanged when multiplied.
  return Color::white();
}
