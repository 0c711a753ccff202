#pragma once

#include <cstdint>

namespace tarnwell::core::player_data {
class PlayerSaveData;
}

namespace tarnwell::player {

// The run's shared player state, read and written by systems and windows.
class PlayerService {
 public:
  // The saved level and bought upgrades.
  core::player_data::PlayerSaveData* PlayerSaveData = nullptr;
  // The time scale the dialog and gameplay windows restore.
  float baseTimeScale = 1;
  // The animator speed the player's body plays at.
  float playerSpeedMult = 1;
  // Money held when the attempt started.
  std::int32_t MoneyOnStart = 0;
};

}  // namespace tarnwell::player
