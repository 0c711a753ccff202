/*
 * Turns the loss of a watched entity into a destroy request on its watcher.
 */
#include "core/common/destroy_systems.h"

namespace tarnwell::core::ecs::common {

void DestroyOnDeleteSystem::Run(engine::ecs::EcsSystems&) {
  auto& watches = filter_.Pool<DestroyOnDeleteComp>();
  for (int entity : filter_) {
    int watched = -1;
    if (watches.Get(entity).Entity.Unpack(world_, watched)) continue;
    // A request already present keeps its own delay.
    if (!destroys_->Has(entity)) destroys_->Add(entity);
  }
}

}  // namespace tarnwell::core::ecs::common
