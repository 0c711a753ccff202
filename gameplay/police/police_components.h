#pragma once

namespace tarnwell::core::ecs::police {

// Marks a police unit: a car, an officer or the helicopter.
struct PoliceUnitComp {
  bool FollowPlayer = false;          // nobody reads it
  float InsaneCarProbability = 0.0f;  // 0..1, the chance that a police car drives recklessly
};

// A police car that has been set up once; recycled into the traffic it becomes a unit again.
struct AddPoliceUnitOnRespawnComp {};

// A police car that drives recklessly: it stops only when practically at the player.
struct InsaneCarComp {};

// A police car braking to let its officers out.
struct StopAndGoOutComp {};

}  // namespace tarnwell::core::ecs::police
