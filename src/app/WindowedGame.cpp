#include "app/WindowedGame.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/PilotoBot.h"
#include "data/Claves.h"
#include "hud/JXHUD.h"
#include "menu/CargaNiveles.h"
#include "platform/AudioSystem.h"
#include "platform/Engine.h"
#include "platform/GLRenderer.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/QualitySettings.h"
#include "platform/SDLInput.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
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

// A scripted key: pressed at one frame, released at the next.
struct ScriptedKey {
  int frame;
  KeyCode key;      // None: a click at (x, y)
  float x = 0.0f;   // window pixels from the left
  float y = 0.0f;   // window pixels from the top
};

// "300:c,900:esc,950:clic@1210x340" into scripted presses; false for a malformed entry.
bool ParseKeys(const std::string& text, std::vector<ScriptedKey>& out) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const size_t colon = item.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    int frame = 0;
    for (size_t i = 0; i < colon; ++i) {
      if (item[i] < '0' || item[i] > '9' || frame > 10000000) return false;
      frame = frame * 10 + (item[i] - '0');
    }
    const std::string name = item.substr(colon + 1);
    KeyCode key = KeyCode::None;
    if (name == "esc") key = KeyCode::Escape;
    else if (name == "arriba") key = KeyCode::UpArrow;
    else if (name == "abajo") key = KeyCode::DownArrow;
    else if (name == "izquierda") key = KeyCode::LeftArrow;
    else if (name == "derecha") key = KeyCode::RightArrow;
    else if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
      key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    else if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
      key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    if (name.rfind("clic@", 0) == 0) {
      float x = 0, y = 0;
      if (std::sscanf(name.c_str() + 5, "%fx%f", &x, &y) != 2) return false;
      out.push_back({frame, KeyCode::None, x, y});
      start = end + 1;
      continue;
    }
    if (key == KeyCode::None) return false;
    out.push_back({frame, key});
    start = end + 1;
  }
  return true;
}

// As the headless visit does, the bot moves on from the qualifying results
// (after a few seconds on screen); the heat and final results wait for the player.
void NextAfterQualifying(double& shownSince) {
  JXHUD* hud = Hud();
  const bool shown = hud && hud->hudQualyTerminada && hud->hudQualyTerminada->activeSelf();
  const double now = Engine::Get().unscaledTime;
  if (!shown) {
    shownSince = -1.0;
    return;
  }
  if (shownSince < 0.0) shownSince = now;
  if (now - shownSince > 3.0) {
    hud->SiguienteSesionQualy();
    shownSince = -1.0;
  }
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
  std::vector<ScriptedKey> script;
  if (!ParseKeys(cl.teclas, script)) {
    std::fprintf(stderr, "largada: --teclas: se esperaba cuadro:tecla[,cuadro:tecla...]\n");
    return 2;
  }
  int code = 0;
  if (!prepare(code)) return code;
  // Sound on the sound card (SDL's silent driver where there is none); it
  // closes after the last scene, in Application::Run.
  AudioSystem::StartDevice();
  // A player who never chose a quality level gets the lowest one on a
  // software rasteriser (no graphics card), where the others cannot keep up.
  const std::string device = renderer.DeviceName() ? renderer.DeviceName() : "";
  const bool software = device.find("llvmpipe") != std::string::npos || device.find("softpipe") != std::string::npos;
  if (!Prefs::HasKey(Claves::OpcionesCalidadGrafica.nombre) && software)
    QualitySettings::SetQualityLevel(0);
  else
    QualitySettings::SetQualityLevel(Claves::OpcionesCalidadGrafica.Leer());

  auto owned = std::make_unique<SDLInput>(window);
  SDLInput* input = owned.get();
  Input::SetBackend(std::move(owned));
  window.SetEventSink(input);

  Engine& engine = Engine::Get();
  const bool capturing = !cl.capture.empty();
  const float fixedFrame = 1.0f / 60.0f;
  bool botPending = cl.bot;
  double qualyShownSince = -1.0;
  double last = Window::Now();
  for (int frame = 0; cl.frames < 0 || frame < cl.frames; ++frame) {
    if (!window.PumpEvents()) break;
    if (window.TakeFocusLost() && !capturing) {
      // Nothing stays held while the player is away, and the race waits.
      Input::Reset();
      for (UICanvas* c : UICanvas::all()) c->ReleaseAll();
      Pause(false);
    }
    for (const ScriptedKey& k : script) {
      const bool click = k.key == KeyCode::None;
      if (k.frame == frame) click ? input->InjectClick(k.x, k.y, true) : input->InjectKey(k.key, true);
      if (k.frame + 1 == frame) click ? input->InjectClick(k.x, k.y, false) : input->InjectKey(k.key, false);
    }
    if (input->TakePause()) Pause(true);
    UICanvas::SetScreenSize(window.width(), window.height());
    const double now = Window::Now();
    const float dt = static_cast<float>(now - last);
    last = now;
    engine.Frame(capturing ? fixedFrame : (dt > 0.25f ? 0.25f : dt));
    if (botPending && AttachBot()) botPending = false;
    if (cl.bot) NextAfterQualifying(qualyShownSince);
    const bool lastFrame = cl.frames >= 0 && frame + 1 == cl.frames;
    if (!capturing || cl.frames - frame <= kDrawnBeforeCapture) renderer.Draw(window.width(), window.height());
    if (lastFrame && capturing) {
      Texture shot;
      if (!renderer.ReadPixels(shot.pixels, shot.width, shot.height) || !shot.SavePng(cl.capture))
        Log::Error("No se pudo guardar la captura " + cl.capture);
    }
    window.Present();
    if (engine.quitRequested) break;
    // Vsync may do nothing (a virtual display): pace to the target rate.
    if (!capturing && engine.targetFrameRate > 0)
      Window::SleepSeconds(1.0 / engine.targetFrameRate - (Window::Now() - now));
  }
  window.SetEventSink(nullptr);
  Input::SetBackend(nullptr);
  Prefs::Close();
  return 0;
}
