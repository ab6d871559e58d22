#pragma once

#include <vector>

// One wing of a car definition.
struct AleronModdeable {
  std::vector<float> posicionAleron;  // wing position [x, y, z] in the car's frame, m
  float fuerzaAleron = 0.f;           // wing force at full speed

  template <class V>
  void Fields(V& v) {
    v("posicionAleron", posicionAleron);
    v("fuerzaAleron", fuerzaAleron);
  }
};
