#pragma once

#include "platform/Component.h"
#include "platform/Vector2.h"

// A rectangle in canvas units: x right, y up, (x, y) its lower-left corner.
struct Rect {
  float x = 0.0f;       // left edge
  float y = 0.0f;       // bottom edge
  float width = 0.0f;   // canvas units
  float height = 0.0f;  // canvas units

  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool operator==(const Rect& o) const = default;
};

// Places a user-interface object inside its parent's rectangle. The anchors
// are fractions of the parent's rectangle; when both anchors are the same
// point the object keeps a fixed size, otherwise it stretches with the
// parent by the difference between them, and sizeDelta is added. The pivot
// (a fraction of the object's own rectangle) sits at the anchored point plus
// anchoredPosition.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};     // lower-left anchor, fraction of the parent's rect
  Vector2 anchorMax{0.5f, 0.5f};     // upper-right anchor, fraction of the parent's rect
  Vector2 pivot{0.5f, 0.5f};         // fraction of this rect placed at the anchored position
  Vector2 anchoredPosition;          // canvas units from the anchored point to the pivot
  Vector2 sizeDelta{100.0f, 100.0f};  // canvas units added to the anchors' span

  // This object's rectangle, given its parent's rectangle (same units).
  Rect RectIn(const Rect& parentRect) const;
  // Anchors at the parent's corners with no margins: fills the parent.
  void Stretch();
};
