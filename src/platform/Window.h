#pragma once

#include <string>

// The game's desktop window with an OpenGL 3.3 core context. Only the
// windowed run opens one; headless runs and tests never do.
class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False, with a log line, when no display or GL context can be had.
  bool Open(const std::string& title, int width, int height);
  // Handles pending window events; false once the player closed the window.
  bool PumpEvents();
  void Clear(float r, float g, float b);
  void Present();
  // Reads the back buffer and writes it as PNG (call before Present).
  bool Capture(const std::string& pngFile) const;
  int width() const { return width_; }
  int height() const { return height_; }
  // Seconds since an arbitrary start, high resolution.
  static double Now();
  static void SleepSeconds(double s);
  // True when a display server can be reached.
  static bool DisplayAvailable();

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  int width_ = 0;
  int height_ = 0;
  bool quit_ = false;
};
