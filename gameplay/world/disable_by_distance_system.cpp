/*
 * Takes one player's position as the centre, then sets marked objects active or inactive by
 * squared distance, which spares a square root for each.
 */
#include "gameplay/world/disable_by_distance_system.h"

#include <glm/geometric.hpp>

namespace tarnwell::core::ecs::optimization {

void DisableByDistanceSystem::Run(engine::ecs::EcsSystems&) {
  auto& objects = marked_.Pool<common::GameObjectComp>();
  const common::GameObjectComp* player = nullptr;
  for (int entity : players_) player = &players_.Pool<common::GameObjectComp>().Get(entity);
  if (!player || !player->Transform) return;
  const glm::vec3 centre = player->Transform->Position();
  const float distance =
      config_ ? config_->OptimizeDistance : configs::GameConfig{}.OptimizeDistance;
  const float limit = distance * distance;
  for (int entity : marked_) {
    const common::GameObjectComp& object = objects.Get(entity);
    if (!object.GameObject || !object.Transform) continue;
    const glm::vec3 offset = object.Transform->Position() - centre;
    // With a distance of 50 the limit is 2500; an offset of (30, 0, 40) gives exactly 2500, which
    // is not less, so the object goes off.
    const bool active = glm::dot(offset, offset) < limit;
    // Objects already in the wanted state are passed over, so SwitchedOff counts changes, not
    // frames.
    if (object.GameObject->ActiveSelf() == active) continue;
    object.GameObject->SetActive(active);
    if (!active) ++SwitchedOff;
  }
}

}  // namespace tarnwell::core::ecs::optimization
