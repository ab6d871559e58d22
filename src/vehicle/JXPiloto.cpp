#include "vehicle/JXPiloto.h"

#include <cmath>

#include "platform/Animator.h"
#include "vehicle/JXControlador.h"

float JXPiloto::Tiempo(float d) {
  const float a = std::fabs(d) * 30.0f;
  return d > 0.0f ? a / 70.0f : (a + 40.0f) / 70.0f;
}

void JXPiloto::Start() {
  if (!piloto) return;
  piloto->speed = 0.0f;  // the figure only moves by the pose set each frame
  estado_ = piloto->StateIndex(kClip);
}

void JXPiloto::Update() {
  if (!piloto || !auto_) return;
  direccion = auto_->getDireccion();
  // Held at the clip's ends: full left is its very end, which a looping clip would wrap.
  piloto->PoseAt(estado_, Tiempo(direccion));
}
