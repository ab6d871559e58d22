#pragma once

#include <string>

// Surface properties of a collider: friction and bounce, combined with the
// other collider's values by the rules below. A collider keeps its own run-time
// copy of the asset it was given, named the asset's name + " (Instance)"; game
// code identifies ground surfaces by that name.
class PhysicMaterial {
 public:
  enum class Combine { Average, Minimum, Multiply, Maximum };

  std::string name;                      // asset name ("Asfalto"); copies carry " (Instance)"
  float dynamicFriction = 0.6f;          // friction while sliding, 0..1 (usually)
  float staticFriction = 0.6f;           // friction at rest, 0..1 (usually)
  float bounciness = 0.0f;               // 0 no bounce .. 1 elastic
  Combine frictionCombine = Combine::Average;  // how two frictions meet
  Combine bounceCombine = Combine::Average;    // how two bouncinesses meet

  PhysicMaterial() = default;
  explicit PhysicMaterial(std::string n) : name(std::move(n)) {}
  PhysicMaterial(std::string n, float dynamicF, float staticF, float bounce = 0.0f)
      : name(std::move(n)), dynamicFriction(dynamicF), staticFriction(staticF), bounciness(bounce) {}

  // The value two materials use together: the rule with the higher precedence
  // wins (Maximum over Multiply over Minimum over Average).
  static float CombineValues(float a, Combine ca, float b, Combine cb);
};
