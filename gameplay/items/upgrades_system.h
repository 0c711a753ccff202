#pragma once

#include "core/config/upgrades_config.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/items/upgrades_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"

namespace tarnwell::core {
class EventBus;
}
namespace tarnwell::core::configs {
struct GameConfig;
}
namespace tarnwell::player {
class PlayerService;
}

namespace tarnwell::core::ecs::upgrades {

// Turns the saved upgrade levels into the monster's stats: once for every new player entity, and
// again (announced with PlayerUpgradeEvent) for every UseUpgradesRequest.
class UpgradesSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, newPlayers_, players_, requests_, healths_, forcedSizes_, sizeData_,
            changeSizes_, forcedSpeeds_, upgradeUsed_, eventBus_, config_, playerService_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  using Exc = engine::ecs::Exc<UpgradeUsedComp, vulkrag::ChangeSizeLevelComp>;

  void ApplyAll(int player, bool isUpgrade);
  void ApplyHealth(int player);
  void ApplySize(int player, bool isUpgrade);
  void ApplySpeed(int player);
  // The table entry in force at `level`; past the table's end the last entry, with an error.
  // Null, with an error, when the type has no entries.
  const configs::UpgradeData* Entry(UpgradeType type, int level) const;
  // The size table index for an upgrade value, kept inside the table with an error.
  int SizeLevel(float value) const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>, Exc> newPlayers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp>,
                         engine::ecs::Exc<vulkrag::ChangeSizeLevelComp>>
      players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<UseUpgradesRequest>> requests_;
  engine::ecs::EcsPool<health::HealthComp>* healths_ = nullptr;
  engine::ecs::EcsPool<vulkrag::ForcedSizeLevel>* forcedSizes_ = nullptr;
  engine::ecs::EcsPool<vulkrag::SizeDataComp>* sizeData_ = nullptr;
  engine::ecs::EcsPool<vulkrag::ChangeSizeLevelComp>* changeSizes_ = nullptr;
  engine::ecs::EcsPool<vulkrag::ForcedMinSpeed>* forcedSpeeds_ = nullptr;
  engine::ecs::EcsPool<UpgradeUsedComp>* upgradeUsed_ = nullptr;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<tarnwell::player::PlayerService> playerService_;
};

}  // namespace tarnwell::core::ecs::upgrades
