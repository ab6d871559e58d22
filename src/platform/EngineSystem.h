#pragma once

// A service that the frame loop drives besides the components: the physics
// world steps after every FixedUpdate pass, the renderer draws at the end of a
// frame. Systems are told when the scene they serve is torn down.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // One physics step of dt seconds, after every component's FixedUpdate.
  virtual void FixedStep(float dt) { (void)dt; }
  // After every Update and LateUpdate of the frame.
  virtual void EndOfFrame() {}
  // The active scene is about to be destroyed.
  virtual void SceneUnloading() {}
  // The engine is being reset (tests): drop every bit of state.
  virtual void Reset() {}
};
