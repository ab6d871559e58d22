#include "app/WindowedGame.h"

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/PilotoBot.h"
#include "data/Claves.h"
#include "hud/JXHUD.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GLRenderer.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/QualitySettings.h"
#include "platform/SDLInput.h"
#include "platform/Texture.h"
#include "platform/UICanvas.h"
#include "platform/Window.h"

namespace {

constexpr int kDrawnBeforeCapture = 120;  // a capture of a long run draws only its last frames

JXHUD* Hud() {
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  return jugador ? jugador->GetComponent<JXHUD>() : nullptr;
}

// Escape and the gamepad's Start open the HUD's pause menu, or close it when
// it is open; losing the window's focus only opens it.
void Pause(bool toggle) {
  JXHUD* hud = Hud();
  if (!hud) return;
  const bool open = hud->menuPausa && hud->menuPausa->activeSelf();
  if (!open)
    hud->TouchPausa();
  else if (toggle)
    hud->TouchReanudar();
}

// Puts the bot on the player's car once the race scene has made it.
bool AttachBot() {
  GameObject* jugador = GameObject::FindWithTag("AutoPlayer");
  if (!jugador || !GameObject::FindWithTag("ManagerPista")) return false;
  if (!jugador->GetComponent<PilotoBot>()) jugador->AddComponent<PilotoBot>();
  return true;
}

}  // namespace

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
  // Sound on the sound card (SDL's silent driver where there is none); it
  // closes after the last scene, in Application::Run.
  AudioSystem::StartDevice();
  QualitySettings::SetQualityLevel(Claves::OpcionesCalidadGrafica.Leer());

  auto owned = std::make_unique<SDLInput>(window);
  SDLInput* input = owned.get();
  Input::SetBackend(std::move(owned));
  window.SetEventSink(input);

  Engine& engine = Engine::Get();
  const bool capturing = !cl.capture.empty();
  const float fixedFrame = 1.0f / 60.0f;
  bool botPending = cl.bot;
  double last = Window::Now();
  for (int frame = 0; cl.frames < 0 || frame < cl.frames; ++frame) {
    if (!window.PumpEvents()) break;
    if (window.TakeFocusLost() && !capturing) {
      // Nothing stays held while the player is away, and the race waits.
      Input::Reset();
      for (UICanvas* c : UICanvas::all()) c->ReleaseAll();
      Pause(false);
    }
    if (input->TakePause()) Pause(true);
    UICanvas::SetScreenSize(window.width(), window.height());
    const double now = Window::Now();
    const float dt = static_cast<float>(now - last);
    last = now;
    engine.Frame(capturing ? fixedFrame : (dt > 0.25f ? 0.25f : dt));
    if (botPending && AttachBot()) botPending = false;
    const bool lastFrame = cl.frames >= 0 && frame + 1 == cl.frames;
    if (!capturing || cl.frames - frame <= kDrawnBeforeCapture) renderer.Draw(window.width(), window.height());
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
  window.SetEventSink(nullptr);
  Input::SetBackend(nullptr);
  Prefs::Close();
  return 0;
}
