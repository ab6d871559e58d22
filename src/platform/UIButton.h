#pragma once

#include "platform/Color.h"
#include "platform/UIEvent.h"
#include "platform/UISelectable.h"

class UIImage;

// A button of the user interface. Three events: onPress when a pointer goes
// down on it, onRelease when that pointer lifts or is lost (wherever it is by
// then, so a held pedal never sticks), and onClick when it lifts over the
// button. The button tints its target graphic with the colour of its state,
// so a renderer draws the image as it finds it.
class UIButton : public UISelectable {
 public:
  UIImage* targetGraphic = nullptr;                // image tinted by the state; null: none
  Color normalColor = Color::white();              // tint at rest
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};   // tint while held
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};  // tint while not interactable
  UIEvent<> onClick;                               // released over the button after a press
  UIEvent<> onPress;                               // a pointer went down on it
  UIEvent<> onRelease;                             // the pointer that pressed it lifted or was lost

  void Awake() override { RefreshTint(); }
  // The tint of the current state, also written to targetGraphic.
  Color CurrentColor() const;
  void RefreshTint();

 protected:
  void OnPointerDown(Vector2, const Rect&) override;
  void OnPointerUp(Vector2, const Rect&, bool inside) override;
  void OnPointerCancel() override;
};
