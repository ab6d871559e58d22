#include "platform/Engine.h"

#include <algorithm>

#include "platform/EngineSystem.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

Engine::Engine() : scene_(std::make_unique<Scene>("")) {}

Engine::~Engine() {
  // Components may reach systems from OnDestroy: the scene goes first.
  scene_->Teardown();
  scene_.reset();
  systems_.clear();
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) { systems_.push_back(std::move(system)); }

void Engine::ReplaceScene(const char* name) {
  for (auto& s : systems_) s->SceneUnloading();
  // OnDestroy runs while the old scene is still the active one.
  scene_->Teardown();
  scene_.reset();
  scene_ = std::make_unique<Scene>(name);
}

void Engine::Reset() {
  ReplaceScene("");
  for (auto& s : systems_) s->Reset();
  SceneManager::CancelPending();
  fixedDeltaTime = 0.02f;
  timeScale = 1.0f;
  maxStepsPerFrame = 13;
  targetFrameRate = 60;
  deltaTime = unscaledDeltaTime = 0.0f;
  time = unscaledTime = fixedTime = 0.0;
  frameCount = stepCount = 0;
  inFixedStep = inFrame = false;
  accumulator_ = 0.0;
}

void Engine::Frame(float frameSeconds) {
  frameSeconds = std::max(0.0f, frameSeconds);
  inFrame = true;
  ++frameCount;
  unscaledDeltaTime = frameSeconds;
  // The game clock moves only as far as this frame's steps can carry the
  // physics, so scaled time and the fixed clock advance together.
  deltaTime = std::min(frameSeconds * std::max(0.0f, timeScale), fixedDeltaTime * static_cast<float>(maxStepsPerFrame));
  unscaledTime += unscaledDeltaTime;
  time += deltaTime;

  scene_->RunPendingStarts();

  // A step is owed once the accumulator holds a whole step; the small slack
  // absorbs rounding so that 1/60 s frames give exactly 5 steps in 6 frames.
  accumulator_ += deltaTime;
  const double step = fixedDeltaTime;
  const double slack = 1e-7;
  int steps = 0;
  while (accumulator_ + slack >= step && steps < maxStepsPerFrame) {
    inFixedStep = true;
    fixedTime += step;
    scene_->RunFixedUpdates();
    for (auto& s : systems_) s->FixedStep(fixedDeltaTime);
    inFixedStep = false;
    accumulator_ -= step;
    ++steps;
    ++stepCount;
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  scene_->RunPendingStarts();
  scene_->RunUpdates();
  scene_->RunLateUpdates();
  for (auto& s : systems_) s->EndOfFrame();
  scene_->FlushDestroyed();
  inFrame = false;
  SceneManager::ProcessPending();
}
