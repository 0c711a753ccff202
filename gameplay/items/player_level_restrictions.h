#pragma once

#include <cstdint>

#include "gameplay/items/restriction_def.h"

namespace tarnwell::player {
class PlayerService;
}

namespace tarnwell::core::restrictions {

// Passes when the player level (saved level + 1) is at least `level`.
class PlayerLevelRestriction : public IRestrictionDef {
 public:
  PlayerLevelRestriction() = default;
  explicit PlayerLevelRestriction(std::int32_t level_) : level(level_) {}

  std::int32_t level = 0;

  // Reads the level live through the registered player service.
  class Processor final : public RestrictionProcessor<PlayerLevelRestriction> {
   public:
    Processor();
    using RestrictionProcessor<PlayerLevelRestriction>::IsPasses;
    bool IsPasses(const PlayerLevelRestriction& restriction) override;

   private:
    player::PlayerService* _playerService;
  };
};

// Fails below `minLevel`; otherwise passes when `maxLevel` is 0 or less (no upper bound) or at
// least the player level (saved level + 1).
class PlayerLevelRangeRestriction : public IRestrictionDef {
 public:
  PlayerLevelRangeRestriction() = default;
  PlayerLevelRangeRestriction(std::int32_t minLevel_, std::int32_t maxLevel_)
      : minLevel(minLevel_), maxLevel(maxLevel_) {}

  std::int32_t minLevel = 0;
  std::int32_t maxLevel = 0;

  class Processor final : public RestrictionProcessor<PlayerLevelRangeRestriction> {
   public:
    Processor();
    using RestrictionProcessor<PlayerLevelRangeRestriction>::IsPasses;
    bool IsPasses(const PlayerLevelRangeRestriction& restriction) override;

   private:
    player::PlayerService* _playerService;
  };
};

}  // namespace tarnwell::core::restrictions
