#pragma once

// The engine clock as game code reads it. Inside FixedUpdate, deltaTime is the
// physics step.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  static void SetTimeScale(float scale);
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static int frameCount();
  static bool inFixedTimeStep();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};
