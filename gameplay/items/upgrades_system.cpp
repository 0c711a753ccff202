/*
 * Looks up the saved health, size and speed upgrade levels in the upgrade tables and writes the
 * results into player components. Requests are served first, then new players are handled and
 * marked with UpgradeUsedComp. Health takes effect here, while size and speed are left as forced
 * values and a ChangeSizeLevelComp, which ChangeSizeSystem carries out.
 */
#include "gameplay/items/upgrades_system.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/config/game_config.h"
#include "core/data/player_save_data.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/scene/log.h"
#include "gameplay/monster/player_service.h"

namespace tarnwell::core::ecs::upgrades {
namespace {

// Relies on the enum's JSON form being text; get<std::string>() would throw on a number.
std::string TypeName(UpgradeType type) {
  return nlohmann::json(type).get<std::string>();
}

// Lets a repeated upgrade overwrite the component that an earlier one left on the entity.
template <class T>
T& GetOrAdd(engine::ecs::EcsPool<T>& pool, int entity) {
  return pool.Has(entity) ? pool.Get(entity) : pool.Add(entity);
}

}  // namespace

void UpgradesSystem::Run(engine::ecs::EcsSystems&) {
  // The steps below dereference all four without checking again.
  if (!eventBus_ || !config_ || !playerService_ || !playerService_->PlayerSaveData) {
    throw std::logic_error(
        "UpgradesSystem needs the event bus, the game configuration and the player service");
  }
  // Ends the announcement of the previous run, so the event lasts from the run that raises it
  // until this system runs next.
  eventBus_->DestroyEventSingleton<events::PlayerUpgradeEvent>();
  for (const int request : requests_) {
    for (const int player : players_) {
      ApplyAll(player, true);
      eventBus_->NewEventSingleton<events::PlayerUpgradeEvent>();
    }
    world_->DelEntity(request);
  }
  for (const int player : newPlayers_) {
    ApplyAll(player, true);
    // Takes the player out of newPlayers_, whose filter excludes this component.
    upgradeUsed_->Add(player);
  }
}

void UpgradesSystem::ApplyAll(int player, bool isUpgrade) {
  ApplyHealth(player);
  ApplySize(player, isUpgrade);
  ApplySpeed(player);
}

void UpgradesSystem::ApplyHealth(int player) {
  if (!healths_->Has(player)) return;
  const auto& saved = playerService_->PlayerSaveData->Data();
  const configs::UpgradeData* entry = Entry(UpgradeType::Health, saved.upgradeHealth);
  if (!entry) return;
  health::HealthComp& health = healths_->Get(player);
  // Both values are set, so applying the upgrade again also refills health: 40 of 100 with an
  // entry of 150 becomes 150 of 150.
  health.MaxHealth = entry->value;
  health.Health = entry->value;
}

void UpgradesSystem::ApplySize(int player, bool isUpgrade) {
  const auto& saved = playerService_->PlayerSaveData->Data();
  const configs::UpgradeData* entry = Entry(UpgradeType::Size, saved.upgradeSize);
  if (!entry) return;
  const int level = SizeLevel(entry->value);
  GetOrAdd(*forcedSizes_, player).Level = level;
  if (sizeData_->Has(player)) {
    vulkrag::SizeDataComp& size = sizeData_->Get(player);
    size.LevelIndex = level;
    const auto& table = config_->PlayerConfig.SizeData;
    // Score has to match the new level, since ChangeSizeSystem derives the level from it: with a
    // score still at 0, the next award could ask for a lower level again. SizeLevel keeps the
    // index in range except for an empty table, hence the check.
    if (!table.empty()) size.Score = static_cast<float>(table[level].RequiredScore);
  }
  // With isUpgrade set, ChangeSizeSystem applies the level without raising PlayerLevelUpEvent.
  GetOrAdd(*changeSizes_, player) = {.LevelIndex = level, .Animate = false, .isUpgrade = isUpgrade};
}

void UpgradesSystem::ApplySpeed(int player) {
  const auto& saved = playerService_->PlayerSaveData->Data();
  const configs::UpgradeData* entry = Entry(UpgradeType::Speed, saved.upgradeSpeed);
  if (!entry) return;
  GetOrAdd(*forcedSpeeds_, player).SpeedMultiplier = entry->value;
}

const configs::UpgradeData* UpgradesSystem::Entry(UpgradeType type, int level) const {
  const std::vector<configs::UpgradeData>* table = config_->upgradesConfig.Get(type);
  if (!table || table->empty()) {
    engine::scene::LogError("UpgradesSystem: the " + TypeName(type) +
                            " upgrade has no table entries; saved level " + std::to_string(level) +
                            " is not applied");
    return nullptr;
  }
  // Levels index the table from 0. With 4 entries, level 6 uses entry 3 and level -1 uses entry 0.
  const int last = static_cast<int>(table->size()) - 1;
  if (level < 0 || level > last) {
    const int used = level < 0 ? 0 : last;
    engine::scene::LogError("UpgradesSystem: saved " + TypeName(type) + " upgrade level " +
                            std::to_string(level) + " lies outside its table of " +
                            std::to_string(table->size()) + " entries; entry " +
                            std::to_string(used) + " is used");
    return &(*table)[used];
  }
  return &(*table)[level];
}

int UpgradesSystem::SizeLevel(float value) const {
  const int count = static_cast<int>(config_->PlayerConfig.SizeData.size());
  // The fraction is dropped, so 2.9 means level 2. The range is tested while the value is still a
  // float, because converting one that doesn't fit an int is undefined. With 5 levels, 7.0 falls
  // back to 4 and -2.0 to 0.
  const float truncated = std::trunc(value);
  if (truncated >= 0 && truncated < static_cast<float>(count)) return static_cast<int>(truncated);
  const int used = truncated < 0 || count == 0 ? 0 : count - 1;
  engine::scene::LogError("UpgradesSystem: the Size upgrade value " + std::to_string(value) +
                          " lies outside the " + std::to_string(count) + " size levels; level " +
                          std::to_string(used) + " is used");
  return used;
}

}  // namespace tarnwell::core::ecs::upgrades
