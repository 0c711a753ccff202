#pragma once

#include "engine/ecs/ecs_systems.h"
#include "gameplay/items/new_state_components.h"

namespace tarnwell::core::items {
class ItemsService;
}

namespace tarnwell::core::ecs::items::new_state {

// Clears the "new" marks that requests ask for; saves the inventory once, only when a mark
// changed.
class UpdateNewItemsSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(_filter, itemsService_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<UpdateItemsNewStateComp>> _filter;
  engine::ecs::Custom<core::items::ItemsService> itemsService_;
};

}  // namespace tarnwell::core::ecs::items::new_state
