#pragma once

#include <string>

// Receives every event the window's queue delivers (an SDL_Event), after the
// window has handled its own (close, resize, focus, fullscreen key).
class WindowEventSink {
 public:
  virtual ~WindowEventSink() = default;
  virtual void OnEvent(const void* sdlEvent) = 0;
};

// The game's desktop window with an OpenGL 3.3 core context. Only the
// windowed run opens one; headless runs and tests never do. It can be
// resized freely; F11 switches between a window and the whole screen.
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
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  bool focused() const { return focused_; }
  // True once after the window lost the keyboard focus (the game pauses).
  bool TakeFocusLost();
  void SetEventSink(WindowEventSink* sink) { sink_ = sink; }
  // Vsync on or off; false when the driver refuses.
  bool SetVsync(bool on);
  // Seconds since an arbitrary start, high resolution.
  static double Now();
  static void SleepSeconds(double s);
  // True when a display server can be reached.
  static bool DisplayAvailable();

 private:
  void* window_ = nullptr;   // SDL_Window
  void* context_ = nullptr;  // SDL_GLContext
  WindowEventSink* sink_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool quit_ = false;
  bool fullscreen_ = false;
  bool focused_ = true;
  bool focusLost_ = false;
};
