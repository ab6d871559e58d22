/*
 * Evaluates the tyre curve as two smooth pieces that meet at the peak, then a flat tail.
 */
#include "platform/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float value;
  float ex = std::max(extremumSlip, 1e-4f);
  if (s < ex) {
    // Rises from 0 with a slope and flattens into the peak.
    float t = s / ex;
    // The slope reaches 0 at t = 1; with the default values, slip 0.2 gives t = 0.5 and 0.6875.
    value = extremumValue * (1.5f * t - 0.5f * t * t * t);
  } else if (s < asymptoteSlip) {
    float t = (s - ex) / std::max(asymptoteSlip - ex, 1e-4f);
    float k = t * t * (3.0f - 2.0f * t);
    value = extremumValue + (asymptoteValue - extremumValue) * k;
  } else {
    value = asymptoteValue;
  }
  return std::max(0.0f, value * stiffness);
}
