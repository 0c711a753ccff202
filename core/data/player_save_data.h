/*
 * Stores four level numbers, each 0 by default, as one JSON record.
 */
#pragma once

#include "core/data/player_data.h"

namespace tarnwell::core::player_data {

struct GameData {
  int level = 0;
  int upgradeHealth = 0;
  int upgradeSize = 0;
  int upgradeSpeed = 0;
};
// The member names are the JSON keys, so renaming one makes existing saves read it as 0.
TARNWELL_PLAYER_DATA_CONTENT(GameData, level, upgradeHealth, upgradeSize, upgradeSpeed)

// The player's level and bought upgrade levels.
class PlayerSaveData : public data::PlayerDataBase<GameData, PlayerSaveData> {
 public:
  static constexpr const char* kTypeName = "PlayerSaveData";
};

}  // namespace tarnwell::core::player_data
