/*
 * Turns the canvas's pointer calls into widget hooks, using pressed_ so that drags, releases and
 * cancels arrive only after an accepted press.
 */
#include "platform/UISelectable.h"

#include "platform/UICanvas.h"

UISelectable::~UISelectable() { UICanvas::Forget(this); }

void UISelectable::PointerDown(Vector2 point, const Rect& rect) {
  if (pressed_ || !interactable) return;
  pressed_ = true;
  OnPointerDown(point, rect);
}

void UISelectable::PointerDrag(Vector2 point, const Rect& rect) {
  if (pressed_) OnPointerDrag(point, rect);
}

void UISelectable::PointerUp(Vector2 point, const Rect& rect, bool inside) {
  if (!pressed_) return;
  // Cleared before the hook, so pressed() is already false inside OnPointerUp.
  pressed_ = false;
  OnPointerUp(point, rect, inside);
}

void UISelectable::PointerCancel() {
  if (!pressed_) return;
  pressed_ = false;
  OnPointerCancel();
}
