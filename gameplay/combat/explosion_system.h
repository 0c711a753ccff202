#pragma once

#include <array>
#include <cstdint>

#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "gameplay/combat/explosion_components.h"

namespace engine::physics {
class Collider;
}

namespace tarnwell::core::ecs::explosion {

// Resolves explosion requests: knocks humans over, pushes and spins cars, takes health from what
// lives in the sphere, and asks the voxel destruction to cut what can be cut there.
class ExplosionSystem final : public engine::ecs::IEcsRunSystem,
                              public engine::ecs::IEcsInitSystem {
 public:
  static constexpr int kMaxColliders = 30;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, explosions_, config_, scene_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

  long long Resolved() const { return resolved_; }

 private:
  void Damage(const ExplosionComp& explosion);
  void Destruction(const ExplosionComp& explosion, int destructorId);
  // The live entity of the collider's object link, or -1.
  int EntityOf(const engine::physics::Collider& collider) const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<ExplosionComp>> explosions_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
  std::uint32_t damageMask_ = 0;
  std::uint32_t destructionMask_ = 0;
  std::array<engine::scene::Ref<engine::physics::Collider>, kMaxColliders> results_;
  engine::scene::Random random_{1};
  long long resolved_ = 0;
};

}  // namespace tarnwell::core::ecs::explosion
