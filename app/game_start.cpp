/*
 * Brings the saved data up to date, loads the config and registers the services the game runs on,
 * then offers a one-line account of the inventory. The order matters: migration comes before the
 * save data is handed out, the config before the items service built from it, and initialisation
 * after the registrations.
 */
#include "app/game_start.h"

#include <cctype>
#include <cstdint>
#include <memory>

#include "core/config/game_config.h"
#include "core/data/app_version.h"
#include "core/data/player_data_provider.h"
#include "core/data/player_save_data.h"
#include "core/data/save_migration.h"
#include "core/services/service_locator.h"
#include "engine/scene/world.h"
#include "gameplay/items/items_service.h"
#include "gameplay/items/player_items_data.h"
#include "gameplay/items/restrictions_processor.h"
#include "gameplay/monster/player_service.h"
#include "telemetry/game_analytics/analytics_tracker.h"

namespace tarnwell::app {
namespace {

std::shared_ptr<player::PlayerService> CreatePlayerService() {
  auto service = std::make_shared<player::PlayerService>();
  // Points at the save data inside the provider rather than at a copy, so the service and the
  // provider share one object and the provider must outlive its use.
  service->PlayerSaveData = &core::data::PlayerDataProvider::Instance()
                                 .GetPlayerDataByType<core::player_data::PlayerSaveData>();
  return service;
}

// "DeckOfCards" reads "deck of cards"; a type without a name reads as its number.
std::string ItemName(core::items::ItemType type) {
  std::string out;
  for (const char c : core::items::ItemTypeName(type)) {
    // The space goes in before a capital except at the start. Capitals in a row are split too:
    // "ABCard" gives "a b card".
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

void PrepareGame(engine::scene::World& world) {
  using core::ServiceLocator;
  // Runs first, so that the player service below is given save data that has already been
  // migrated.
  player_data_system::SaveMigrationSystem(
      player_data_system::GameMigrators(core::data::kApplicationVersion),
      core::data::PlayerDataProvider::Instance())
      .Run();
  auto config = std::make_shared<core::configs::GameConfig>(
      core::configs::LoadGameConfig(world.GetResources()));
  ServiceLocator::Reg(std::make_shared<analytics::AnalyticsTracker>());
  ServiceLocator::Reg(config, /*overrideService=*/true);
  ServiceLocator::Reg(std::make_shared<core::restrictions::RestrictionsProcessor>());
  ServiceLocator::Reg(std::make_shared<core::items::ItemsService>(config->ItemsConfig.ItemsDef));
  ServiceLocator::Reg(CreatePlayerService());
  // Comes last, when the services above are all registered and can be found by one another.
  ServiceLocator::InitializeServices();
}

std::string InventorySummaryLine() {
  using core::items::ItemType;
  // The pointer is used unchecked, so PrepareGame must have run before this.
  auto* items = core::ServiceLocator::Get<core::items::ItemsService>();
  std::string line =
      "tarnwell: inventory: money " + std::to_string(items->GetAmount(ItemType::Money));
  for (const auto& [type, item] : items->Data().Items()) {
    // Money already leads the line, and empty entries or counts of zero or less are left out:
    // money 50, three of one item and none of another print two figures.
    if (type == ItemType::Money || !item || item->count <= 0) continue;
    line += ", " + ItemName(type) + " " + std::to_string(item->count);
  }
  return line;
}

}  // namespace tarnwell::app
