#pragma once

#include "platform/UIEvent.h"
#include "platform/UISelectable.h"

class RectTransform;

// A slider of the user interface: a value between minValue and maxValue set
// by dragging along the widget's rectangle. It places its fill (stretched from
// the minimum end to the value) and its handle (at the value) by their
// anchors, so a renderer draws both from their RectTransforms.
class UISlider : public UISelectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* fillRect = nullptr;           // stretched from the minimum end to the value; may be null
  RectTransform* handleRect = nullptr;         // anchored at the value; may be null
  Direction direction = Direction::LeftToRight;  // where the maximum lies
  float minValue = 0.0f;                       // value at the minimum end
  float maxValue = 1.0f;                       // value at the maximum end
  bool wholeNumbers = false;                   // values snap to whole numbers
  float value = 0.0f;                          // current value, minValue..maxValue
  UIEvent<float> onValueChanged;               // the value changed (by the pointer or SetValue)

  void Awake() override { UpdateVisuals(); }
  // Clamps (and rounds with wholeNumbers) the value; fires onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as a fraction 0..1 from the minimum end (0 when the range is empty).
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  // Moves the fill and handle anchors to the value.
  void UpdateVisuals();

 protected:
  void OnPointerDown(Vector2 point, const Rect& rect) override;
  void OnPointerDrag(Vector2 point, const Rect& rect) override;

 private:
  float Clean(float v) const;
  void FromPoint(Vector2 point, const Rect& rect);
};
