/*
 * Collects props near the player and hands the results to the inventory, the event bus and effect
 * components. Run picks the props by distance and Collect carries out one pickup; its DestroyComp
 * takes the prop out of the filter, so it is not collected twice.
 */
#include "gameplay/items/collect_item_system.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/config/game_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/scene/transform.h"
#include "gameplay/items/items_service.h"
#include "gameplay/vfx/number_components.h"
#include "gameplay/world/drop_events.h"
#include "presentation/audio/haptic_components.h"

namespace tarnwell::core::ecs::items {

void CollectItemSystem::Run(engine::ecs::EcsSystems&) {
  int player = -1;
  if (!_playerFilter.TryGetFirst(player)) return;
  const auto& body = _playerFilter.Get<common::GameObjectComp>(player).Transform;
  if (!body) return;
  const glm::vec3 at = body->Position();
  auto& objects = _collectItemsFilter.Pool<common::GameObjectComp>();
  for (int entity : _collectItemsFilter) {
    const auto& transform = objects.Get(entity).Transform;
    if (!transform) continue;
    const glm::vec3 p = transform->Position();
    // Height is ignored: a prop 0.6 away on both x and z is about 0.85 off and is taken, however
    // high it lies.
    if (glm::length(glm::vec2(p.x - at.x, p.z - at.z)) > CollectRadius) continue;
    Collect(entity, at);
  }
}

void CollectItemSystem::Collect(int entity, const glm::vec3& at) {
  // Copied because the handlers invoked next may delete the entity, while the destroy delay is
  // still needed further down.
  const PropComp prop = _collectItemsFilter.Get<PropComp>(entity);
  if (auto* events = prop.dropEvents.Get()) events->collected.Invoke();
  // A handler may have deleted the object's entity.
  if (!world_->IsEntityAlive(entity)) return;
  auto& drops = world_->GetPool<DropItemComp>();
  if (drops.Has(entity)) {
    const DropItemComp drop = drops.Get(entity);
    if (itemsService_) itemsService_->Give(drop.Item, drop.Amount, drop.Placement, true);
    if (drop.Item == core::items::ItemType::Money) {
      auto& number = world_->GetPool<vfx::CollectItemNumberSpawnComp>().Add(entity);
      number = {drop.Amount, at, drop.Item};
      // Only positive amounts enter the running total.
      money_ += drop.Amount > 0 ? drop.Amount : 0;
    }
  }
  if (eventBus_) eventBus_->NewEvent<events::DropCollectedEvent>().EntityId = entity;
  world_->GetPool<common::DestroyComp>().Add(entity) = {true, prop.DestroyDelay};
  auto& haptic = world_->GetPool<haptic::HapticComp>().Add(world_->NewEntity());
  // Without a configuration the haptic entity still exists, with its default preset.
  if (config_) haptic.Haptic = config_->HapticConfig.ItemCollectPreset;
  ++collected_;
}

}  // namespace tarnwell::core::ecs::items
