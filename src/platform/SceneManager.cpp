/*
 * Keeps a table of scene builders by name and decides when one may replace the current scene.
 * LoadScene swaps at once when nothing is running and otherwise leaves the name for later;
 * LoadSceneAsync always queues an operation. ProcessPending carries out at most one load per call,
 * the synchronous request first, and every load goes through LoadNow.
 */
#include "platform/SceneManager.h"

#include <map>

#include "platform/AsyncOperation.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace {
struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  // A single slot: a second request before the change replaces the first.
  std::string pendingSync;                              // LoadScene asked for during a frame
  std::vector<std::shared_ptr<AsyncOperation>> async;   // loads waiting for their frame
  int loading = 0;                                      // inside LoadNow
};
SceneState& State() {
  // Built on first use, so Register works even during static initialisation.
  static SceneState s;
  return s;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { State().builders[name] = std::move(builder); }

bool SceneManager::Exists(std::string_view name) { return State().builders.find(name) != State().builders.end(); }

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> out;
  for (const auto& [name, b] : State().builders) out.push_back(name);
  return out;
}

const std::string& SceneManager::GetActiveSceneName() { return Engine::Get().scene().name(); }

void SceneManager::LoadNow(const std::string& name) {
  auto it = State().builders.find(name);
  if (it == State().builders.end()) return;
  Builder builder = it->second;  // a builder may register scenes itself
  Engine& engine = Engine::Get();
  // Raised before ReplaceScene, so a LoadScene call made during the swap or by the builder is
  // deferred and does not nest.
  ++State().loading;
  engine.ReplaceScene(name.c_str());
  Scene& scene = engine.scene();
  scene.BeginBuild();
  builder();
  scene.EndBuild();
  --State().loading;
}

bool SceneManager::LoadScene(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("Escena desconocida: " + name);
    return false;
  }
  // Inside a frame, a scene change or an open build (an Awake, Start or
  // OnDestroy asking), the change waits for the next scene-change point.
  Engine& engine = Engine::Get();
  if (engine.inFrame || State().loading > 0 || engine.scene().buildOpen())
    State().pendingSync = name;
  else
    LoadNow(name);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Exists(name)) {
    Log::Error("Escena desconocida: " + name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  State().async.push_back(op);
  return op;
}

void SceneManager::ProcessPending() {
  SceneState& s = State();
  if (!s.pendingSync.empty()) {
    std::string name;
    // Emptied before loading, so a request made during LoadNow survives for the next call.
    name.swap(s.pendingSync);
    LoadNow(name);
    return;
  }
  if (s.async.empty()) return;
  auto op = s.async.front();
  if (op->progress < 0.9f) {
    op->progress = 0.9f;  // loaded in the background; activation next frame
    return;
  }
  // A held operation also holds back those queued behind it.
  if (!op->allowSceneActivation) return;
  // Removed before LoadNow, which may change the queue; op keeps the operation alive.
  s.async.erase(s.async.begin());
  LoadNow(op->sceneName);
  op->progress = 1.0f;
  op->isDone = true;
}

void SceneManager::CancelPending() {
  State().pendingSync.clear();
  State().async.clear();
}
