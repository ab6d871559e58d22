#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

// A viewpoint at its object's world pose. The renderer draws the scene from
// the first active, enabled camera (in object creation order) with the lowest
// depth; cameras with a smaller viewport (the rear view) draw on top.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;     // metres
  float farClipPlane = 1000.0f;   // metres
  float depth = 0.0f;             // draw order: lower first
  float viewportX = 0.0f;         // viewport left, 0..1 of the window width
  float viewportY = 0.0f;         // viewport bottom, 0..1 of the window height
  float viewportW = 1.0f;         // viewport width, 0..1
  float viewportH = 1.0f;         // viewport height, 0..1
  Color backgroundColor = Color(0.05f, 0.07f, 0.1f);  // clear colour where no sky is set

  // The full-window camera the scene is drawn from: active and enabled, lowest
  // depth, earliest created on ties. Null when there is none.
  static Camera* Current();
  bool fullWindow() const { return viewportX == 0.0f && viewportY == 0.0f && viewportW == 1.0f && viewportH == 1.0f; }
};
