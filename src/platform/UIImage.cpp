#include "platform/UIImage.h"

float UIImage::VisibleFraction() const {
  if (type != Type::Filled) return 1.0f;
  // fillAmount is public and may be written directly: clamp it here too.
  if (!(fillAmount > 0.0f)) return 0.0f;  // also catches NaN
  return fillAmount > 1.0f ? 1.0f : fillAmount;
}
