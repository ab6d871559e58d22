/*
 * Computes a rectangle from its parent's by placing the pivot first and then laying the size out
 * around it.
 */
#include "platform/RectTransform.h"

// With the default fields and a parent of (0, 0, 800, 600), the pivot lands at (400, 300) and the
// result is (350, 250, 100, 100).
Rect RectTransform::RectIn(const Rect& parentRect) const {
  const Vector2 p0 = parentRect.min();
  const Vector2 span{parentRect.width, parentRect.height};
  const Vector2 a0{p0.x + anchorMin.x * span.x, p0.y + anchorMin.y * span.y};
  const Vector2 a1{p0.x + anchorMax.x * span.x, p0.y + anchorMax.y * span.y};
  const Vector2 size{a1.x - a0.x + sizeDelta.x, a1.y - a0.y + sizeDelta.y};
  const Vector2 pivotAt{a0.x + (a1.x - a0.x) * pivot.x + anchoredPosition.x,
                        a0.y + (a1.y - a0.y) * pivot.y + anchoredPosition.y};
  return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

// The pivot can stay as it is, because it cancels out when the margins are zero.
void RectTransform::Stretch() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}
