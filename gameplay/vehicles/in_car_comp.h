#pragma once

namespace tarnwell::core::ecs::car {

// This character sits in that car.
struct InCarComp {
  int CarEntity = 0;
};

}  // namespace tarnwell::core::ecs::car
