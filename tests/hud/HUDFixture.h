#pragma once

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LogCapture.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "race/JXManagerPista.h"
#include "race/JXDelta.h"
#include "race/JXResultados.h"
#include "race/JXTiempos.h"
#include "race/ManagerPistaFixture.h"
#include "scenes/PlantillaHUD.h"
#include "hud/JXHUD.h"
#include "hud/JXSpotter.h"
#include "vehicle/JXControlador.h"
#include "vehicle/JXControles.h"

// A race manager object (sequencer, lights, classification, a track manager
// that spawns nothing) and a player's car carrying the real overlay built by
// the template, with a controller whose values the test sets (it does not
// run on its own) and the input component the buttons call.
class HUDFixture : public ManagerPistaFixture {
 protected:
  void ArmarHUD() {
    Armar();
    resultados = manager->AddComponent<JXResultados>();
    managerPista = manager->AddComponent<JXManagerPista>();
    managerPista->cargarJugador = false;
    autoObj = GameObject::Create("AutoJugador");
    autoObj->tag = "AutoPlayer";
    controlador = autoObj->AddComponent<JXControlador>();
    controlador->enabled = false;  // the test sets its values
    controles = autoObj->AddComponent<JXControles>();
    controles->auto_ = controlador;
    delta = autoObj->AddComponent<JXDelta>();
    delta->enabled = false;  // the test sets its values
    GameObject* sensor = GameObject::Create("Sensor", autoObj->transform);
    tiempos = sensor->AddComponent<JXTiempos>();
    tiempos->enabled = false;
    canvasObj = PlantillaHUD::Construir(autoObj);
    canvas = canvasObj->GetComponent<UICanvas>();
    hud = autoObj->GetComponent<JXHUD>();
    spotter = autoObj->GetComponent<JXSpotter>();
  }

  // Presses and lifts the pointer at the centre of a widget, by its rectangle on the canvas.
  // As in the game, the press counts as inside a frame: a scene change a
  // button asks for waits for the frame's end instead of destroying the
  // button while its click is still being delivered.
  void Tocar(const GameObject* obj, bool soltar = true, int dedo = 0) {
    const Rect r = canvas->RectOf(obj);
    const Vector2 px = canvas->CanvasToScreen(r.center());
    Engine& engine = Engine::Get();
    const bool antes = engine.inFrame;
    engine.inFrame = true;
    canvas->PointerDown(dedo, px);
    if (soltar) canvas->PointerUp(dedo, px);
    engine.inFrame = antes;
  }
  GameObject* Buscar(const char* ruta) const {
    Transform* t = canvasObj->transform->Find(ruta);
    return t ? t->gameObject : nullptr;
  }

 public:
  static std::string TextoHijo(const GameObject* obj, int i) {
    const Transform* t = obj->transform->GetChild(i);
    const UIText* txt = t ? t->gameObject->GetComponent<UIText>() : nullptr;
    return txt ? txt->text : std::string("<sin texto>");
  }

 protected:
  JXResultados* resultados = nullptr;
  JXManagerPista* managerPista = nullptr;
  GameObject* autoObj = nullptr;
  JXControlador* controlador = nullptr;
  JXControles* controles = nullptr;
  JXDelta* delta = nullptr;
  JXTiempos* tiempos = nullptr;
  GameObject* canvasObj = nullptr;
  UICanvas* canvas = nullptr;
  JXHUD* hud = nullptr;
  JXSpotter* spotter = nullptr;
};
