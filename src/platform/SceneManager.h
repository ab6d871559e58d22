#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct AsyncOperation;

// Named scene builders and scene changes. A builder makes the objects of its
// scene in the fresh active scene; Awake runs once the whole scene is built.
// A change asked for during a frame happens at the end of that frame; an
// asynchronous one completes at the end of the following frame, so callers
// poll it once a frame. Process-wide values survive; scene objects do not.
class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registers (or replaces) the builder of a scene name.
  static void Register(const std::string& name, Builder builder);
  static bool Exists(std::string_view name);
  static std::vector<std::string> Names();

  // False, with a log line, when no scene has that name.
  static bool LoadScene(const std::string& name);
  // Null, with a log line, when no scene has that name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static const std::string& GetActiveSceneName();

  // Engine hooks.
  static void ProcessPending();
  static void CancelPending();

 private:
  static void LoadNow(const std::string& name);
};

// Registers a scene builder from a static initialiser.
struct SceneRegistration {
  SceneRegistration(const char* name, SceneManager::Builder builder) { SceneManager::Register(name, std::move(builder)); }
};
