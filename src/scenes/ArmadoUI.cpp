/*
 * Builds overlay widgets in two steps: Caja creates the object and places its rect, then Imagen or
 * Texto adds one widget to it and returns that widget rather than the object.
 */
#include "scenes/ArmadoUI.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIImage.h"

GameObject* ArmadoUI::Caja(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam) {
  GameObject* o = GameObject::Create(nombre, padre);
  // Set on this object alone; Imagen and Texto get the layer by going through Caja, so a widget
  // made another way must set it itself.
  o->layer = 5;  // the user-interface layer
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = a.min;
  rt->anchorMax = a.max;
  rt->pivot = a.pivote;
  rt->anchoredPosition = pos;
  rt->sizeDelta = tam;
  return o;
}

UIImage* ArmadoUI::Imagen(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam, Color color) {
  auto* img = Caja(nombre, padre, a, pos, tam)->AddComponent<UIImage>();
  img->color = color;
  return img;
}

UIText* ArmadoUI::Texto(const char* nombre, Transform* padre, const Ancla& a, Vector2 pos, Vector2 tam,
                        const char* texto, float tamLetra, UIText::Alignment alin, Color color) {
  auto* t = Caja(nombre, padre, a, pos, tam)->AddComponent<UIText>();
  t->text = texto;
  t->fontSize = tamLetra;
  t->alignment = alin;
  t->color = color;
  return t;
}
