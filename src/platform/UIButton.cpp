/*
 * Repaints the target graphic on each pointer notice before raising the button's events, so
 * listeners already find the new tint; on a lift, onRelease goes out before onClick.
 */
#include "platform/UIButton.h"

#include "platform/UIImage.h"

Color UIButton::CurrentColor() const {
  if (!interactable) return disabledColor;
  return pressed() ? pressedColor : normalColor;
}

void UIButton::RefreshTint() {
  if (targetGraphic) targetGraphic->color = CurrentColor();
}

void UIButton::OnPointerDown(Vector2, const Rect&) {
  RefreshTint();
  onPress.Invoke();
}

void UIButton::OnPointerUp(Vector2, const Rect&, bool inside) {
  RefreshTint();
  onRelease.Invoke();
  if (inside) onClick.Invoke();
}

void UIButton::OnPointerCancel() {
  RefreshTint();
  onRelease.Invoke();
}
