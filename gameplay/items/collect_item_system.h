#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/items/drop_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/in_car_comp.h"

namespace tarnwell::core {
class EventBus;
}
namespace tarnwell::core::configs {
struct GameConfig;
}
namespace tarnwell::core::items {
class ItemsService;
}

namespace tarnwell::core::ecs::items {

// Picks up every collectible within CollectRadius of the player's body on foot (measured on the
// ground plane): its editor events, the item into the inventory, the money's floating number at
// the player's place, the pickup event, its destruction after its delay and a haptic preset. The
// outline refresh after the pass is left out: the game has no outline effect.
class CollectItemSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float CollectRadius = 1.0f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, _playerFilter, _collectItemsFilter, itemsService_, eventBus_, config_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  long long Collected() const { return collected_; }
  long long MoneyCollected() const { return money_; }

 private:
  void Collect(int entity, const glm::vec3& at);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>,
                         engine::ecs::Exc<car::InCarComp>>
      _playerFilter;
  engine::ecs::EcsFilter<engine::ecs::Inc<PropComp, common::GameObjectComp>,
                         engine::ecs::Exc<common::DestroyComp, vulkrag::MagnetDelayComp>>
      _collectItemsFilter;
  engine::ecs::Custom<core::items::ItemsService> itemsService_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<configs::GameConfig> config_;
  long long collected_ = 0;
  long long money_ = 0;
};

}  // namespace tarnwell::core::ecs::items
