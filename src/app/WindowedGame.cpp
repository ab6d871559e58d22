#include "app/WindowedGame.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "data/Claves.h"
#include "platform/Engine.h"
#include "platform/GLRenderer.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/QualitySettings.h"
#include "platform/Texture.h"
#include "platform/Window.h"

int WindowedGame::Run(const CommandLine& cl, const std::function<bool(int&)>& prepare,
                      const std::function<int()>& fallback) {
  Window window;
  if (!window.Open("Largada", 1280, 720)) return fallback();
  GLRenderer renderer;
  if (!renderer.Init()) {
    Log::Error("No se pudo preparar el dibujo con OpenGL 3.3");
    return fallback();
  }
  int code = 0;
  if (!prepare(code)) return code;
  QualitySettings::SetQualityLevel(Claves::OpcionesCalidadGrafica.Leer());

  Engine& engine = Engine::Get();
  const bool capturing = !cl.capture.empty();
  const float fixedFrame = 1.0f / 60.0f;
  double last = Window::Now();
  for (int frame = 0; cl.frames < 0 || frame < cl.frames; ++frame) {
    if (!window.PumpEvents()) break;
    if (window.TakeFocusLost() && engine.timeScale > 0.0f) engine.timeScale = 0.0f;
    const double now = Window::Now();
    const float dt = static_cast<float>(now - last);
    last = now;
    engine.Frame(capturing ? fixedFrame : (dt > 0.25f ? 0.25f : dt));
    renderer.Draw(window.width(), window.height());
    const bool lastFrame = cl.frames >= 0 && frame + 1 == cl.frames;
    if (lastFrame && capturing) {
      Texture shot;
      if (!renderer.ReadPixels(shot.pixels, shot.width, shot.height) || !shot.SavePng(cl.capture))
        Log::Error("No se pudo guardar la captura " + cl.capture);
    }
    window.Present();
    // Vsync may do nothing (a virtual display): pace to the target rate.
    if (!capturing && engine.targetFrameRate > 0)
      Window::SleepSeconds(1.0 / engine.targetFrameRate - (Window::Now() - now));
  }
  Prefs::Close();
  return 0;
}
