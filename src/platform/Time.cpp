/*
 * Reads and sets the clock values held by the Engine and keeps none itself. During a fixed step,
 * deltaTime and time return the physics values, so the same game code works in both loops.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

float Time::deltaTime() {
  Engine& e = Engine::Get();
  return e.inFixedStep ? e.fixedDeltaTime : e.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Get().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Get().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
  // A zero or negative step is ignored and the former one stays.
  if (seconds > 0.0f) Engine::Get().fixedDeltaTime = seconds;
}
float Time::timeScale() { return Engine::Get().timeScale; }
// Negative scales become 0, so time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Engine::Get().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::time() {
  Engine& e = Engine::Get();
  return static_cast<float>(e.inFixedStep ? e.fixedTime : e.time);
}
float Time::unscaledTime() { return static_cast<float>(Engine::Get().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(Engine::Get().fixedTime); }
int Time::frameCount() { return Engine::Get().frameCount; }
bool Time::inFixedTimeStep() { return Engine::Get().inFixedStep; }
int Time::targetFrameRate() { return Engine::Get().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Get().targetFrameRate = fps; }
