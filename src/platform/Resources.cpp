/*
 * Turns resource paths into text, textures or freshly built object trees. Text and textures go
 * through FileFor, which checks the path and tries extensions under the Resources folder;
 * templates are looked up in a map of registered builders instead. The assets folder, the
 * templates and the texture cache share one state object, and the folder is searched for only when
 * it is first needed.
 */
#include "platform/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Texture.h"

namespace fs = std::filesystem;

namespace {
// std::less<> lets the maps be searched with a string_view directly.
struct ResourceState {
  std::string assets;
  std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

// Created on first call, so templates can be registered from static initialisers in whatever order
// those run.
ResourceState& State() {
  static ResourceState s;
  return s;
}

bool HasResources(const fs::path& dir) {
  // With an error code, a folder that can't be read counts as absent instead of throwing.
  std::error_code ec;
  return fs::is_directory(dir / "Resources", ec);
}

// A non-empty environment variable wins and isn't checked. Otherwise the search climbs from the
// executable's folder, trying both layouts at each level and stopping before the root: for
// /opt/game/bin/x it looks in /opt/game/bin, /opt/game and /opt. The build-time or relative folder
// is the last resort.
std::string FindAssets() {
  if (const char* env = std::getenv("LARGADA_RECURSOS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      if (HasResources(dir / "assets")) return (dir / "assets").string();
      if (HasResources(dir / "share/largada")) return (dir / "share/largada").string();
    }
  }
#ifdef LARGADA_ASSETS_DIR
  return LARGADA_ASSETS_DIR;
#else
  return "assets";
#endif
}

// Resource paths are relative and never climb out of the resources folder.
bool SafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  size_t start = 0;
  // Compares whole parts, so "a/../b" is refused while "a..b" is accepted. The <= lets a trailing
  // slash end in an empty last part.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

// The first extension with a regular file wins, so "menu" finds menu.json before menu.txt. An
// empty extension accepts a path that already carries its own.
std::optional<std::string> FileFor(std::string_view path, std::initializer_list<const char*> extensions) {
  if (!SafeRelative(path)) return std::nullopt;
  std::string base = Resources::resourcesFolder() + "/" + std::string(path);
  std::error_code ec;
  for (const char* ext : extensions) {
    std::string f = base + ext;
    if (fs::is_regular_file(f, ec)) return f;
  }
  return std::nullopt;
}
}  // namespace

void Resources::SetAssetsFolder(std::string dir) {
  State().assets = std::move(dir);
  // The cached pictures, and the cached misses, came from the previous folder.
  State().textures.clear();
}

const std::string& Resources::assetsFolder() {
  // An empty string means not yet found, so setting an empty folder starts the search again.
  if (State().assets.empty()) State().assets = FindAssets();
  return State().assets;
}

std::string Resources::resourcesFolder() { return assetsFolder() + "/Resources"; }

std::optional<std::string> Resources::LoadText(std::string_view path) {
  auto file = FileFor(path, {".json", ".txt", ""});
  if (!file) return std::nullopt;
  return Files::ReadAll(*file);
}

bool Resources::TextExists(std::string_view path) { return FileFor(path, {".json", ".txt", ""}).has_value(); }

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  auto& cache = State().textures;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto file = FileFor(path, {".png", ".jpg"});
  std::shared_ptr<Texture> tex = file ? Texture::LoadFile(*file, std::string(path)) : nullptr;
  // An absent file stays silent; only one that exists but can't be decoded is logged, and just
  // once while its null is cached.
  if (file && !tex) Log::Error("Imagen ilegible: " + *file);
  cache.emplace(std::string(path), tex);  // a miss is cached too: lookups repeat every screen refresh
  return tex;
}

// Loads and caches the picture, so a following LoadTexture costs only a lookup.
bool Resources::TextureExists(std::string_view path) { return LoadTexture(path) != nullptr; }

// Textures still held elsewhere stay alive through their shared pointers; later lookups go back to
// disk.
void Resources::ClearTextureCache() { State().textures.clear(); }

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
  // Registering a path again replaces its builder.
  State().templates[path] = std::move(builder);
}

bool Resources::TemplateExists(std::string_view path) {
  return State().templates.find(path) != State().templates.end();
}

GameObject* Resources::Instantiate(std::string_view path, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  auto it = State().templates.find(path);
  if (it == State().templates.end()) {
    Log::Error("Plantilla inexistente: " + std::string(path));
    return nullptr;
  }
  // Without the copy, registering this same path again would destroy the function while it runs.
  TemplateBuilder builder = it->second;  // a builder may register templates itself
  Scene& scene = Engine::Get().scene();
  scene.BeginBuild();
  GameObject* root = builder();
  if (root) {
    // The pose is in world space, so it is set once the parent is in place.
    if (parent) root->transform->SetParent(parent, false);
    // Replaces whatever scale the builder gave the root.
    root->transform->localScale = Vector3::one();
    root->transform->SetPositionAndRotation(position, rotation);
  } else {
    Log::Error("La plantilla " + std::string(path) + " no produjo ningún objeto");
  }
  // Comes after the pose is set, so components wake in their final place, and also runs when the
  // builder returned null, to match BeginBuild.
  scene.EndBuild();
  return root;
}

// Passes on the parent's world position and rotation, or the world origin without a parent.
GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
  Vector3 p = parent ? parent->position() : Vector3::zero();
  Quaternion r = parent ? parent->rotation() : Quaternion::identity();
  return Instantiate(path, p, r, parent);
}
