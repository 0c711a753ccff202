#pragma once

#include "core/physics/physics_components.h"
#include "engine/ecs/ecs_systems.h"

namespace tarnwell::core::ecs::physics {

// Switches colliders on and off on request: the entity's main collider, else its penetration
// collider; a request on an entity with neither is dropped. The penetration collider record
// belongs to the player's physics, which names the concrete system:
//   using ColliderActivationsSystem = ColliderActivationsSystemOf<PenetrationColliderComp>;
// (PenetrationColliderT needs a `Collider` handle.)
template <class PenetrationColliderT>
class ColliderActivationsSystemOf final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(colliders_, penetrationColliders_, requests_);
  }

  void Run(engine::ecs::EcsSystems&) override {
    auto& requests = requests_.template Pool<ActivateColliderComp>();
    for (int entity : colliders_) {
      Switch(colliders_.template Get<components::ColliderComp>(entity).Collider.Get(),
             requests.Get(entity));
      requests.Del(entity);
    }
    for (int entity : penetrationColliders_) {
      Switch(penetrationColliders_.template Get<PenetrationColliderT>(entity).Collider.Get(),
             requests.Get(entity));
      requests.Del(entity);
    }
    for (int entity : requests_) requests.Del(entity);
  }

 private:
  static void Switch(engine::physics::Collider* collider, const ActivateColliderComp& request) {
    if (collider) collider->SetEnabled(!request.Disable);
  }

  engine::ecs::EcsFilter<engine::ecs::Inc<components::ColliderComp, ActivateColliderComp>>
      colliders_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PenetrationColliderT, ActivateColliderComp>>
      penetrationColliders_;
  engine::ecs::EcsFilter<engine::ecs::Inc<ActivateColliderComp>> requests_;
};

}  // namespace tarnwell::core::ecs::physics
