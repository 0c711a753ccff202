#include "app/game_start.h"

#include <memory>

#include "core/config/game_config.h"
#include "core/data/app_version.h"
#include "core/data/player_data_provider.h"
#include "core/data/save_migration.h"
#include "core/services/service_locator.h"
#include "engine/scene/world.h"

namespace tarnwell::app {

void PrepareGame(engine::scene::World& world) {
  player_data_system::SaveMigrationSystem(
      player_data_system::GameMigrators(core::data::kApplicationVersion),
      core::data::PlayerDataProvider::Instance())
      .Run();
  auto config = std::make_shared<core::configs::GameConfig>(
      core::configs::LoadGameConfig(world.GetResources()));
  core::ServiceLocator::Reg(std::move(config), /*overrideService=*/true);
}

}  // namespace tarnwell::app
