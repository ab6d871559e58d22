#pragma once

#include <string>

// Progress of a scene load started with SceneManager::LoadSceneAsync; polled once a frame.
struct AsyncOperation {
  std::string sceneName;             // scene being loaded
  float progress = 0.0f;             // 0..1; 0.9 while waiting for activation
  bool isDone = false;               // the new scene is active
  bool allowSceneActivation = true;  // false holds the load at 0.9
};
