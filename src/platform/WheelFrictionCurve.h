#pragma once

// Tyre force as a function of slip: from 0 it rises to the extremum, then
// falls to the asymptote and stays there. The value times stiffness times the
// wheel's load is the force. Slip is a ratio: forward, (wheel surface speed −
// ground speed) / ground speed; sideways, sideways speed / ground speed (both
// with a floor of 0.2 m/s under the speed).
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    // slip at the peak
  float extremumValue = 1.0f;   // force factor at the peak
  float asymptoteSlip = 0.8f;   // slip from which the factor stays flat
  float asymptoteValue = 0.5f;  // force factor while sliding
  float stiffness = 1.0f;       // multiplier of the whole curve (grip); 0 = no grip

  // Force factor at a slip (sign ignored), stiffness included.
  float Evaluate(float slip) const;
};
