/*
 * Picks one of the two combine rules and applies it to both values: 0.6 with Average and 0.2 with
 * Multiply give 0.12.
 */
#include "platform/PhysicMaterial.h"

#include <algorithm>

float PhysicMaterial::CombineValues(float a, Combine ca, float b, Combine cb) {
  // Compares enumerator values, so reordering Combine changes which rule wins.
  Combine c = static_cast<int>(ca) > static_cast<int>(cb) ? ca : cb;
  // Precedence follows the enum order: Average < Minimum < Multiply < Maximum.
  switch (c) {
    case Combine::Average: return 0.5f * (a + b);
    case Combine::Minimum: return std::min(a, b);
    case Combine::Multiply: return a * b;
    case Combine::Maximum: return std::max(a, b);
  }
  return 0.5f * (a + b);
}
