#pragma once

#include "ai/Adelantamiento.h"
#include "platform/Component.h"

class GameObject;

// An overtaking zone of the track: an AI car that enters it is given this zone's side.
class IAAdelantamiento : public Component {
 public:
  Adelantamiento adelantamiento = Adelantamiento::NoAdelantar;  // side handed to AI cars entering the zone

  void OnTriggerEnter(Collider& otro) override;
  // What entering the zone does to the object that entered: when its root is
  // tagged "AutoIA", that car's overtaking side becomes this zone's.
  void Entro(GameObject& otro) const;
};
