/*
 * Owns the SDL window and its OpenGL context, from creation to teardown. Open must succeed before
 * drawing; after that a frame pumps events, clears, draws and presents, with any capture taken
 * before the present. Event handling keeps the drawable size, focus and quit state current, and
 * Clear and Capture rely on that size.
 */
#include "platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/Log.h"
#include "platform/Texture.h"

Window::~Window() {
  // The context goes before the window it was made for, and the video subsystem last. After a
  // failed Open both pointers are still null, so nothing is released twice.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  // Looks only at the environment, without trying a connection; a variable that is set but empty
  // counts as absent.
  return (x && *x) || (w && *w) || (drv && *drv);
}

bool Window::Open(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("No se pudo abrir la pantalla: ") + SDL_GetError());
    return false;
  }
  // SDL reads these attributes when it creates the window and context, so they have to be set
  // first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
  if (!w) {
    Log::Error(std::string("No se pudo crear la ventana: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    Log::Error(std::string("No se pudo crear el contexto OpenGL 3.3: ") + SDL_GetError());
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // The members are set only once everything has succeeded; each failure above undoes its own
  // steps in reverse.
  window_ = w;
  context_ = ctx;
  SDL_GL_SetSwapInterval(1);
  // The size in pixels can differ from the one asked for, and GL works in pixels.
  SDL_GL_GetDrawableSize(w, &width_, &height_);
  return true;
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The flag is never reset, and the loop still drains the queue, so the sink also gets the
    // events that follow the quit.
    if (e.type == SDL_QUIT) quit_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Only the change from focused to unfocused raises the flag; regaining focus does not
          // lower it, so a brief loss is still reported.
          if (focused_) focusLost_ = true;
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        default:
          break;
      }
    }
    // Key repeats are ignored, or holding F11 would flip the mode over and over.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!fullscreen_);
    if (sink_) sink_->OnEvent(&e);
  }
  return !quit_;
}

void Window::SetFullscreen(bool on) {
  if (!window_) return;
  // SDL returns 0 on success, so a refused switch leaves fullscreen_ as it was.
  if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &width_, &height_);
}

bool Window::TakeFocusLost() {
  // Reading clears the flag, so several losses between two calls are reported as one.
  const bool lost = focusLost_;
  focusLost_ = false;
  return lost;
}

bool Window::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void Window::Clear(float r, float g, float b) {
  // Set on each clear so that a resize takes effect with the next frame.
  glViewport(0, 0, width_, height_);
  glClearColor(r, g, b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

bool Window::Capture(const std::string& pngFile) const {
  if (!window_ || width_ <= 0 || height_ <= 0) return false;
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
  // Rows are read without padding, matching the width * 4 stride below. This setting and the read
  // buffer stay changed in the GL state afterwards.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  Texture t;
  t.width = width_;
  t.height = height_;
  t.pixels.resize(rows.size());
  const size_t stride = static_cast<size_t>(width_) * 4;
  // With a height of 3, output row 0 comes from GL row 2.
  for (int y = 0; y < height_; ++y)  // GL rows run bottom to top
    std::copy_n(&rows[static_cast<size_t>(height_ - 1 - y) * stride], stride, &t.pixels[static_cast<size_t>(y) * stride]);
  // Alpha is every fourth byte from index 3; forcing it to 255 keeps whatever blending left there
  // from making the picture see-through.
  for (size_t i = 3; i < t.pixels.size(); i += 4) t.pixels[i] = 255;
  return t.SavePng(pngFile);
}

double Window::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::SleepSeconds(double s) {
  // The delay is cut to whole milliseconds: 0.0169 s asks for 16 ms, and anything under 1 ms asks
  // for 0. Negative times are skipped, as they cannot be converted to an unsigned count.
  if (s > 0) SDL_Delay(static_cast<Uint32>(s * 1000.0));
}
