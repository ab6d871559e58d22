/*
 * Keeps a slider's value and the anchors of its fill and handle in step. Pointer presses and drags
 * become a fraction of the widget's rectangle, then a value, and end in SetValue, which cleans it,
 * moves the visuals and only then notifies listeners.
 */
#include "platform/UISlider.h"

#include <cmath>

#include "platform/RectTransform.h"

float UISlider::Clean(float v) const {
  // minValue may be the larger of the two, so the bounds are ordered before clamping.
  const float lo = minValue < maxValue ? minValue : maxValue;
  const float hi = minValue < maxValue ? maxValue : minValue;
  if (std::isnan(v)) v = lo;
  if (v < lo) v = lo;
  if (v > hi) v = hi;
  if (wholeNumbers) v = std::round(v);
  return v;
}

void UISlider::SetValueWithoutNotify(float v) {
  value = Clean(v);
  UpdateVisuals();
}

void UISlider::SetValue(float v) {
  const float antes = value;
  SetValueWithoutNotify(v);
  // Compared after cleaning, so dragging on past an end of the range fires nothing more.
  if (value != antes) onValueChanged.Invoke(value);
}

float UISlider::normalizedValue() const {
  const float span = maxValue - minValue;
  if (span == 0.0f) return 0.0f;
  // The span keeps its sign, so reversed ranges work: from 10 to 0, a value of 2.5 gives -7.5 /
  // -10 = 0.75.
  const float t = (Clean(value) - minValue) / span;
  return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

void UISlider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

void UISlider::UpdateVisuals() {
  const float t = normalizedValue();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool invertido = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (fillRect) {
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {1.0f, 1.0f};
    float& desde = horizontal ? fillRect->anchorMin.x : fillRect->anchorMin.y;
    float& hasta = horizontal ? fillRect->anchorMax.x : fillRect->anchorMax.y;
    // The fill grows from the far edge here: at t = 0.25 it covers 0.75 to 1.
    if (invertido)
      desde = 1.0f - t;
    else
      hasta = t;
  }
  if (handleRect) {
    const float a = invertido ? 1.0f - t : t;
    handleRect->anchorMin = horizontal ? Vector2{a, 0.0f} : Vector2{0.0f, a};
    handleRect->anchorMax = horizontal ? Vector2{a, 1.0f} : Vector2{1.0f, a};
  }
}

void UISlider::FromPoint(Vector2 point, const Rect& rect) {
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const float largo = horizontal ? rect.width : rect.height;
  if (!(largo > 0.0f)) return;
  float t = horizontal ? (point.x - rect.x) / largo : (point.y - rect.y) / largo;
  // For RightToLeft with x = 100 and width 200, a point at 150 gives 0.25, flipped to 0.75.
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
}

void UISlider::OnPointerDown(Vector2 point, const Rect& rect) { FromPoint(point, rect); }

void UISlider::OnPointerDrag(Vector2 point, const Rect& rect) { FromPoint(point, rect); }
