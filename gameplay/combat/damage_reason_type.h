#pragma once

#include <cstdint>

namespace tarnwell::core::ecs::damage {

// What dealt a hit; kept with the victim's last damage and reported with a death.
enum class EDamageReasonType : std::uint8_t {
  Unknown = 0,
  Weapon = 1,
  World = 2,
  CarCollision = 3,
  Explosion = 4,
  Cheat = 5,
  Police = 6,
};

}  // namespace tarnwell::core::ecs::damage
