#pragma once

#include "platform/Component.h"
#include "platform/RectTransform.h"
#include "platform/Vector2.h"

// Base of the widgets that take the pointer: buttons, sliders and text entry
// fields. The canvas hit-tests pointer and touch positions and hands each
// widget the pointer that went down on it until that pointer lifts or is
// cancelled; one pointer at a time holds a widget. Points and rectangles are
// in canvas units (see UICanvas).
class UISelectable : public Component {
 public:
  bool interactable = true;  // false: ignores the pointer (drawn with its disabled look)

  ~UISelectable() override;

  // Held by a pointer now.
  bool pressed() const { return pressed_; }

  // Called by the canvas. `rect` is this widget's rectangle on the canvas.
  void PointerDown(Vector2 point, const Rect& rect);
  void PointerDrag(Vector2 point, const Rect& rect);
  // The pointer lifted; `inside`: over this widget when it did.
  void PointerUp(Vector2 point, const Rect& rect, bool inside);
  // The pointer was lost (the finger left the screen edge, the game paused,
  // the widget was hidden): a release without a click.
  void PointerCancel();

 protected:
  virtual void OnPointerDown(Vector2, const Rect&) {}
  virtual void OnPointerDrag(Vector2, const Rect&) {}
  virtual void OnPointerUp(Vector2, const Rect&, bool /*inside*/) {}
  virtual void OnPointerCancel() {}

 private:
  bool pressed_ = false;
};
