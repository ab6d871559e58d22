#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class RenderList;

// Draws the active scene with OpenGL 3.3 core into the current GL context
// (the window's): the first active camera's view with the sun's shading, the
// sky, shadows under the cars, particles, smaller cameras (the rear view) on
// top, and last the user-interface canvas. Multisampling, shadows and draw
// distance follow the current quality level. GPU copies of meshes and
// textures are made on first use, refreshed when their version changes and
// dropped with the scene.
class GLRenderer {
 public:
  struct Stats {
    int drawCalls = 0;   // GL draw calls of the last frame
    int triangles = 0;   // triangles submitted in the last frame
    int meshesCulled = 0;  // mesh items skipped as off-screen or too far
  };

  GLRenderer();
  ~GLRenderer();
  GLRenderer(const GLRenderer&) = delete;
  GLRenderer& operator=(const GLRenderer&) = delete;

  // Compiles the shaders and bakes the font; needs a current GL context.
  // False, with a log line, when that fails.
  bool Init();
  // Draws one frame of the active scene into the default framebuffer of
  // width × height pixels (the frame is left in the back buffer).
  void Draw(int width, int height);
  // Reads the frame last drawn as RGBA rows, top to bottom.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  const Stats& stats() const;
  // Waits until the GL has finished every command given (for timing).
  void Finish();
  // The GL renderer's name, as the driver reports it.
  const char* DeviceName() const;
  // The scene walk of the last frame (cameras, meshes, widgets).
  const RenderList& list() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
