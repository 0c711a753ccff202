#pragma once

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"

namespace tarnwell::core::ecs::common {

// Adds requested forces to the object's rigid body; without a body the request waits.
class AddForceSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<AddForceComp, GameObjectComp>> filter_;
};

// Pushes the object's rigid body with a continuous force; the request goes either way.
class ImpactSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<ImpactComp, GameObjectComp>> filter_;
};

// Destroys the mesh colliders of the object and its active children.
class RemoveMeshCollidersSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsFilter<engine::ecs::Inc<cleanup::RemoveMeshCollidersComp, GameObjectComp>>
      filter_;
};

}  // namespace tarnwell::core::ecs::common
