#pragma once

#include "core/common/common_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/world/optimisation_components.h"
#include "voxels/destruction/destruction_components.h"

namespace engine::scene {
class GameObject;
}

namespace tarnwell::core::ecs::optimization {

// Keeps VisibleComp on what a camera sees, and freezes destructibles out of view: their bodies
// kinematic and their colliders off while unseen, woken when seen again. A destructible without
// a body of its own is left alone.
class VisibilitySystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, seen_, unseen_, seenDestructibles_, unseenDestructibles_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  static void MakeInteractable(engine::scene::GameObject& object,
                               const destruction::DestructibleComp& destructible);
  static void MakeNotInteractable(engine::scene::GameObject& object);

 private:
  using Visible = physics::events::BecameVisibleEvent;
  using Invisible = physics::events::BecameInvisibleEvent;
  template <class... T>
  using Filter = engine::ecs::EcsFilter<engine::ecs::Inc<T...>>;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<Visible>, engine::ecs::Exc<VisibleComp>> seen_;
  Filter<Invisible, VisibleComp> unseen_;
  Filter<Visible, common::GameObjectComp, destruction::DestructibleComp> seenDestructibles_;
  Filter<Invisible, common::GameObjectComp, destruction::DestructibleComp> unseenDestructibles_;
};

}  // namespace tarnwell::core::ecs::optimization
