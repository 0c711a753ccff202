#pragma once

namespace tarnwell::core::ecs::police {

// Marks a police unit: a car, an officer or the helicopter.
struct PoliceUnitComp {
  bool FollowPlayer = false;          // nobody reads it
  float InsaneCarProbability = 0.0f;  // 0..1, the chance that a police car drives recklessly
};

}  // namespace tarnwell::core::ecs::police
