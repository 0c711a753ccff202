/*
 * Works in two passes: items near the player first receive a MagnetForceComp, then those that have
 * one are moved towards the player's position read at the start of the run. Without a player on
 * foot, or without its transform, both passes are skipped.
 */
#include "gameplay/items/items_magnet_system.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "core/common/frame_time.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::items {

void ItemsMagnetSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "ItemsMagnetSystem");
  int player = -1;
  if (!_playerFilter.TryGetFirst(player)) return;
  const auto& body = _playerFilter.Get<common::GameObjectComp>(player).Transform;
  if (!body) return;
  const glm::vec3 at = body->Position();
  for (int entity : _magnetItemsFilter) {
    const auto& t = _magnetItemsFilter.Get<common::GameObjectComp>(entity).Transform;
    if (!t) continue;
    const glm::vec3 p = t->Position();
    // Distance is measured on the ground plane, so height does not matter.
    if (glm::length(glm::vec2(p.x - at.x, p.z - at.z)) <= MagnetRadius) forces_->Add(entity);
  }
  auto& objects = *objects_;
  for (int entity : _magnetForceFilter) {
    auto& force = _magnetForceFilter.Get<vulkrag::MagnetForceComp>(entity);
    force.Progress += dt * MagnetSpeed;
    // Progress rising from 0 at a dt of 0.02 becomes 2, then 4, so the item covers 0.04, then 0.08
    // of the remaining way.
    const float t = std::clamp(dt * force.Progress, 0.0f, 1.0f);
    if (!objects.Has(entity)) continue;
    if (auto* transform = objects.Get(entity).Transform.Get()) {
      transform->SetPosition(glm::mix(transform->Position(), at, t));
    }
  }
}

}  // namespace tarnwell::core::ecs::items
