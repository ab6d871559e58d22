/*
 * Turns mouse, touch and direct pointer calls into presses on the widgets under a canvas. A press
 * is converted from pixels to canvas units, tested against the transform tree and tied to a slot;
 * later moves, the lift or a cancel go to the widget in that slot, wherever the pointer is by
 * then. The screen size and the list of canvases are shared by all canvases. Update first lets go
 * of widgets that can no longer be held, then reads the input if polling is on.
 */
#include "platform/UICanvas.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/UIImage.h"
#include "platform/UIInputField.h"
#include "platform/UIPicture.h"
#include "platform/UISelectable.h"

namespace {

// In pixels. SetScreenSize ignores sizes that are not positive, so the divisions by the height
// below never meet zero.
Vector2 g_screen{2560.0f, 1440.0f};

// Never destroyed: canvases of the last scene may outlive static destruction
// (the engine's scene goes away at process exit, after function statics).
std::vector<UICanvas*>& Registro() {
  static auto* lista = new std::vector<UICanvas*>();
  return *lista;
}

// Whether the object takes the pointer (widget) or shields what lies beneath it.
bool EsBlanco(const GameObject* obj) {
  for (const auto& c : obj->components()) {
    if (!c->enabled) continue;
    // A widget with interactable off still counts here: it stops the press from reaching what lies
    // beneath, and PointerDown then drops it.
    if (dynamic_cast<const UISelectable*>(c.get())) return true;
    if (const auto* img = dynamic_cast<const UIImage*>(c.get()); img && img->raycastTarget) return true;
    if (const auto* pic = dynamic_cast<const UIPicture*>(c.get()); pic && pic->raycastTarget) return true;
  }
  return false;
}

}  // namespace

// The list holds bare pointers, so each canvas enters itself here and must leave in its
// destructor.
UICanvas::UICanvas() { Registro().push_back(this); }

UICanvas::~UICanvas() { std::erase(Registro(), this); }

const std::vector<UICanvas*>& UICanvas::all() { return Registro(); }

void UICanvas::SetScreenSize(int widthPx, int heightPx) {
  if (widthPx > 0 && heightPx > 0) g_screen = {static_cast<float>(widthPx), static_cast<float>(heightPx)};
}

Vector2 UICanvas::screenSize() { return g_screen; }

// The height is fixed and the width follows the screen's shape: at 2560 by 1440, a referenceHeight
// of 1080 gives a width of 1920.
Vector2 UICanvas::size() const { return {referenceHeight * g_screen.x / g_screen.y, referenceHeight}; }

Vector2 UICanvas::ScreenToCanvas(Vector2 pixels) const { return pixels * (referenceHeight / g_screen.y); }

Vector2 UICanvas::CanvasToScreen(Vector2 point) const { return point * (g_screen.y / referenceHeight); }

bool UICanvas::UnderCanvas(const GameObject* obj) const {
  for (const Transform* t = obj ? obj->transform : nullptr; t; t = t->parent())
    if (t->gameObject == gameObject) return true;
  return false;
}

Rect UICanvas::RectOf(const GameObject* obj) const {
  if (!obj || !UnderCanvas(obj)) return {};
  if (obj == gameObject) return rect();
  // The parent is not null here: UnderCanvas found the canvas's object on the chain and obj is not
  // it, so the recursion ends there.
  const Rect padre = RectOf(obj->transform->parent()->gameObject);
  if (const auto* rt = obj->GetComponent<RectTransform>()) return rt->RectIn(padre);
  return padre;
}

namespace {
// Depth-first, in drawing order: the last object hit is the one on top.
void BuscarArriba(const Transform* t, const Rect& padre, Vector2 p, GameObject*& encontrado) {
  const GameObject* obj = t->gameObject;
  // An inactive object takes its whole subtree out of the search.
  if (!obj->activeInHierarchy()) return;
  Rect r = padre;
  if (const auto* rt = obj->GetComponent<RectTransform>()) r = rt->RectIn(padre);
  if (EsBlanco(obj) && r.Contains(p)) encontrado = const_cast<GameObject*>(obj);
  // Children are tried even when the point misses this object, so one that sticks out of its
  // parent's rect can still be hit.
  for (int i = 0; i < t->childCount(); ++i) BuscarArriba(t->GetChild(i), r, p, encontrado);
}
}  // namespace

GameObject* UICanvas::Raycast(Vector2 canvasPoint) const {
  if (!gameObject || !gameObject->activeInHierarchy()) return nullptr;
  GameObject* encontrado = nullptr;
  const Rect r = rect();
  for (int i = 0; i < transform()->childCount(); ++i) BuscarArriba(transform()->GetChild(i), r, canvasPoint, encontrado);
  return encontrado;
}

// A slot is free when its widget is null; its id may then be left over from an old press, so both
// are compared.
UICanvas::Pointer* UICanvas::Slot(int pointerId) {
  for (Pointer& p : pointers_)
    if (p.widget && p.id == pointerId) return &p;
  return nullptr;
}

const UICanvas::Pointer* UICanvas::Slot(int pointerId) const {
  for (const Pointer& p : pointers_)
    if (p.widget && p.id == pointerId) return &p;
  return nullptr;
}

UISelectable* UICanvas::Held(int pointerId) const {
  const Pointer* p = Slot(pointerId);
  return p ? p->widget : nullptr;
}

void UICanvas::PointerDown(int pointerId, Vector2 pixels) {
  if (Slot(pointerId)) PointerCancel(pointerId);  // a down without its up: the old press is lost
  const Vector2 p = ScreenToCanvas(pixels);
  GameObject* hit = interactable ? Raycast(p) : nullptr;
  // Stays null when the hit object is only a shielding image: the press ends there.
  UISelectable* widget = nullptr;
  if (hit)
    for (const auto& c : hit->components())
      if (auto* s = dynamic_cast<UISelectable*>(c.get()); s && s->enabled) {
        widget = s;
        break;
      }
  // A press anywhere but on the field being edited ends its edit.
  if (UIInputField* campo = UIInputField::focused(); campo && campo != widget && UnderCanvas(campo->gameObject))
    campo->DeactivateInputField();
  // Tested only after the edit has ended, so a press on nothing ends it too. A second pointer on a
  // pressed widget is ignored.
  if (!widget || !widget->interactable || widget->pressed()) return;
  auto libre = std::find_if(pointers_.begin(), pointers_.end(), [](const Pointer& s) { return !s.widget; });
  if (libre == pointers_.end()) return;
  // The slot is filled before the widget is told, so code run by the press already finds it
  // through Held.
  libre->id = pointerId;
  libre->widget = widget;
  widget->PointerDown(p, RectOf(hit));
}

void UICanvas::PointerMove(int pointerId, Vector2 pixels) {
  Pointer* s = Slot(pointerId);
  if (!s) return;
  s->widget->PointerDrag(ScreenToCanvas(pixels), RectOf(s->widget->gameObject));
}

void UICanvas::PointerUp(int pointerId, Vector2 pixels) {
  Pointer* s = Slot(pointerId);
  if (!s) return;
  UISelectable* widget = s->widget;
  s->widget = nullptr;  // freed first: a listener may press again
  const Vector2 p = ScreenToCanvas(pixels);
  // Inside means the widget's own object is the topmost target at the lift; another target drawn
  // over it, even its child, makes this false.
  const bool dentro = interactable && Raycast(p) == widget->gameObject;
  widget->PointerUp(p, RectOf(widget->gameObject), dentro);
}

void UICanvas::PointerCancel(int pointerId) {
  Pointer* s = Slot(pointerId);
  if (!s) return;
  UISelectable* widget = s->widget;
  // Emptied before the call, so a cancel repeated from a listener finds no slot and stops.
  s->widget = nullptr;
  widget->PointerCancel();
}

void UICanvas::ReleaseAll() {
  for (Pointer& s : pointers_)
    if (s.widget) PointerCancel(s.id);
}

void UICanvas::Update() {
  // A held widget that was hidden or switched off lets go of its pointer.
  for (Pointer& s : pointers_) {
    if (!s.widget) continue;
    const GameObject* obj = s.widget->gameObject;
    if (!obj->activeInHierarchy() || !s.widget->enabled || !s.widget->interactable) PointerCancel(s.id);
  }
  // The check above runs even without polling, so presses made by direct calls are let go as well.
  if (!pollInput) return;
  // The mouse's left button is one more pointer; every finger is its own.
  const Vector2 raton = Input::mousePosition();
  if (Input::GetMouseButtonDown(0))
    PointerDown(kMousePointer, raton);
  else if (Input::GetMouseButton(0))
    PointerMove(kMousePointer, raton);
  // Not an else: a press and a lift within one frame are both delivered, the press first.
  if (Input::GetMouseButtonUp(0)) PointerUp(kMousePointer, raton);
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch t = Input::GetTouch(i);
    switch (t.phase) {
      case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: PointerMove(t.fingerId, t.position); break;
      case TouchPhase::Ended: PointerUp(t.fingerId, t.position); break;
      case TouchPhase::Canceled: PointerCancel(t.fingerId); break;
    }
  }
}

void UICanvas::TypeText(std::string_view utf8) {
  // The focused field may belong to another canvas; with none focused the text is dropped.
  if (UIInputField* f = UIInputField::focused()) f->Append(utf8);
}

void UICanvas::EraseBack() {
  if (UIInputField* f = UIInputField::focused()) f->Backspace();
}

void UICanvas::SubmitText() {
  if (UIInputField* f = UIInputField::focused()) f->Submit();
}

void UICanvas::Forget(const UISelectable* widget) {
  // Clears the slots without calling the widget, so no cancel or release is raised.
  for (UICanvas* c : Registro())
    for (Pointer& s : c->pointers_)
      if (s.widget == widget) s.widget = nullptr;
}
