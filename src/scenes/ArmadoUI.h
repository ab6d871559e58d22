#pragma once

#include "platform/Color.h"
#include "platform/UIText.h"
#include "platform/Vector2.h"

class GameObject;
class Transform;
class UIImage;

// What the scene builders lay screen overlays with (the race HUD, the start
// screen): a rect on the user-interface layer placed by anchors, pivot,
// position and size, and the plain widgets on one.
class ArmadoUI {
 public:
  struct Ancla {
    Vector2 min, max;  // anchors, 0..1 of the parent's rect
    Vector2 pivote;    // the rect's own pivot, 0..1
  };

  // An empty rect (canvas units) under `padre`, on the user-interface layer.
  static GameObject* Caja(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam);
  // A plain coloured image filling its rect.
  static UIImage* Imagen(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, Color color);
  // A text label.
  static UIText* Texto(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, const char* texto,
                       float tamLetra, UIText::Alignment alin, Color color);
};
