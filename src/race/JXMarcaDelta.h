#pragma once

#include "platform/Component.h"

// The index a lap marker was laid with, kept on the marker itself. The lap
// delta and the track position read it instead of the marker's place among
// its siblings, which content with extra children under the centre line
// would shift.
class JXMarcaDelta : public Component {
 public:
  int indice = 0;    // index of this marker along the lap, 0..cantidad-1
  int cantidad = 0;  // markers laid along the lap

  // The marker's index and the number of markers: the stored ones when the
  // marker carries a JXMarcaDelta, else its sibling index and its parent's
  // number of children. False when the object has no parent to count.
  static bool Leer(const GameObject& marcador, int& indice, int& cantidad);
};
