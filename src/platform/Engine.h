#pragma once

#include <memory>
#include <vector>

class EngineSystem;
class Scene;

// The frame loop and the engine's clock. A frame runs: pending Starts, the
// physics steps owed by the accumulator (each: every FixedUpdate, then every
// system's FixedStep — the physics world and its trigger events), pending
// Starts of objects made during the steps, every Update, every LateUpdate,
// every system's EndOfFrame (drawing), removal of destroyed objects, and last
// any scene change requested during the frame.
class Engine {
 public:
  static Engine& Get();

  // Advances one frame of frameSeconds of real time.
  void Frame(float frameSeconds);
  // Tears the world down to a fresh empty scene (used by tests and by scene changes).
  void Reset();

  Scene& scene() { return *scene_; }
  // Replaces the active scene with a new empty one of this name.
  void ReplaceScene(const char* name);

  // Systems are owned by the engine and run in the order they were added.
  void AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  T* FindSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Clock state, read through Time.
  float fixedDeltaTime = 0.02f;     // seconds per physics step
  float timeScale = 1.0f;           // 0 stops physics and scaled time
  int maxStepsPerFrame = 13;        // physics steps a frame may owe at most (13 × 0.02 s carries the windowed loop's longest frame, 0.25 s, whole)
  int targetFrameRate = 60;         // frames per second the windowed loop paces to
  float deltaTime = 0.0f;           // scaled seconds of the current frame, at most fixedDeltaTime × maxStepsPerFrame
  float unscaledDeltaTime = 0.0f;   // real seconds of the current frame
  double time = 0.0;                // scaled seconds since start
  double unscaledTime = 0.0;        // real seconds since start
  double fixedTime = 0.0;           // scaled seconds of physics steps run
  int frameCount = 0;               // frames begun
  int stepCount = 0;                // physics steps run
  bool inFixedStep = false;         // inside a FixedUpdate pass or physics step
  bool inFrame = false;             // inside Frame()
  bool quitRequested = false;       // the game asked to end: the windowed loop stops after this frame
  bool drawsFrames = true;          // frames are drawn; a headless run clears it and work that only feeds the picture is skipped

  // How far the frame has got into the next physics step, 0..1: the share of
  // a step the accumulator holds. Drawing places moving bodies by it.
  float stepFraction() const {
    return fixedDeltaTime > 0.0f ? static_cast<float>(accumulator_ / fixedDeltaTime) : 0.0f;
  }

 private:
  Engine();
  ~Engine();
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  double accumulator_ = 0.0;        // scaled seconds owed to physics
};
