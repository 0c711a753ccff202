/*
 * Decides whether the player's level meets a minimum or falls within a range. Each processor
 * fetches PlayerService once, on construction, but reads the level on every check, so a level
 * gained later counts at once.
 */
#include "gameplay/items/player_level_restrictions.h"

#include <stdexcept>

#include "core/data/player_save_data.h"
#include "core/services/service_locator.h"
#include "gameplay/monster/player_service.h"

namespace tarnwell::core::restrictions {
namespace {

// The level the rules compare against: the saved level plus one.
std::int32_t PlayerLevel(const player::PlayerService& service) {
  if (!service.PlayerSaveData) throw std::logic_error("PlayerService holds no PlayerSaveData");
  return service.PlayerSaveData->Data().level + 1;
}

}  // namespace

PlayerLevelRestriction::Processor::Processor()
    : _playerService(ServiceLocator::Get<player::PlayerService>()) {}

bool PlayerLevelRestriction::Processor::IsPasses(const PlayerLevelRestriction& restriction) {
  // A saved level of 4 compares as 5 and so meets a requirement of 5.
  return PlayerLevel(*_playerService) >= restriction.level;
}

PlayerLevelRangeRestriction::Processor::Processor()
    : _playerService(ServiceLocator::Get<player::PlayerService>()) {}

bool PlayerLevelRangeRestriction::Processor::IsPasses(
    const PlayerLevelRangeRestriction& restriction) {
  const std::int32_t level = PlayerLevel(*_playerService);
  if (level < restriction.minLevel) return false;
  // Both bounds are inclusive, and a maximum of 0 or less means there is no upper limit.
  return restriction.maxLevel <= 0 || restriction.maxLevel >= level;
}

}  // namespace tarnwell::core::restrictions
