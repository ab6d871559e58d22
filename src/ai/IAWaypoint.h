#pragma once

#include "platform/Component.h"
#include "platform/Vector3.h"

class Transform;

// A node of an AI path: when it wakes it finds its neighbours among its
// siblings (the path wraps), becomes a wide, thin gate and turns to face the
// next node, so the gate lies across the path.
class IAWaypoint : public Component {
 public:
  Transform* WPAnterior = nullptr;   // previous node on the path
  Transform* WPSiguiente = nullptr;  // next node on the path

  static constexpr Vector3 kTamanoPuerta{200.0f, 200.0f, 1.5f};  // gate size in the node's frame, metres (thin along forward)

  void Awake() override;
};
