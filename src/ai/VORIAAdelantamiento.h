#pragma once

#include "ai/Adelantamiento.h"
#include "platform/Component.h"

// On an AI car's root: the overtaking side the last overtaking zone gave it.
class VORIAAdelantamiento : public Component {
 public:
  Adelantamiento adelantamiento = Adelantamiento::NoAdelantar;  // side set by the last zone crossed

  void Awake() override;
  void CambiarAdelantamiento(Adelantamiento adelantamientoX);
};
