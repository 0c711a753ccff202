/*
 * Resolves requests that name a parent object into ParentComp links between entities, waiting
 * while the parent has yet to make its entity.
 */
#include "core/common/parent_systems.h"

namespace tarnwell::core::ecs::common::parent {

void ConnectParentSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = filter_.Pool<ConnectParentComp>();
  for (int entity : filter_) {
    const mono_links::MonoEntity* parent = requests.Get(entity).parent.Get();
    // A parent object that is gone will never make its entity.
    if (parent && !parent->Made()) continue;
    int parentEntity = -1;
    // A parent that was made but has since died gives no link, yet the request is still dropped.
    if (parent && parent->Alive() && parent->PackedEntity().Unpack(world_, parentEntity)) {
      ParentComp& link = parents_->Has(entity) ? parents_->Get(entity) : parents_->Add(entity);
      link.Parent = world_->PackEntity(parentEntity);
    }
    requests.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::common::parent
