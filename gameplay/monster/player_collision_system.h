#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/physics/physics_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/combat/damage_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/collision_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/vehicles/car_components.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::core::ecs::vulkrag {

// Reads the player's body's contacts: what it presses against goes to the animator, and the
// first thing it touches in a frame takes its collision damage, a push if it is a human, and a
// destruction request if it is a car, a human, the helicopter or a size-gated destructible.
class PlayerCollisionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, records_, players_, stays_, enters_, gated_, hurt_, cars_, humans_,
            helicopters_, destructibles_, collidingWith_, colliders_, sizes_, objects_, requests_,
            config_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  template <class... Inc>
  using Touched = engine::ecs::EcsFilter<engine::ecs::Inc<PlayerCollisionComp, Inc...>>;
  template <class Inc, class... Exc>
  using TouchedWithout =
      engine::ecs::EcsFilter<engine::ecs::Inc<PlayerCollisionComp, Inc>, engine::ecs::Exc<Exc...>>;

  void SustainedContact(int player);
  void FirstContact(int player);
  void SizeGate();
  void Consequences(int player);
  // A destruction request on `entity` by the record's player at `radius` around its point.
  void Request(int entity, float radius);
  glm::vec3 PushDirection(int human, const PlayerCollisionComp& record) const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<PlayerCollisionComp>> records_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, SizeDataComp>> players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionStayEvent>> stays_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionEnterEvent>> enters_;
  Touched<health::HealthComp, DamageSizeRequirementComp> gated_;
  TouchedWithout<health::HealthComp, damage::DealDamageSelfRequest> hurt_;
  TouchedWithout<car::CarComp, destruction::ApplyDestructionComp> cars_;
  TouchedWithout<common::HumanComp, rag_doll::ActiveRagDollComp, destruction::ApplyDestructionComp>
      humans_;
  TouchedWithout<helicopter::HelicopterComp, destruction::ApplyDestructionComp, common::SleepComp>
      helicopters_;
  TouchedWithout<DestructionSizeRequirementComp, destruction::ApplyDestructionComp> destructibles_;
  engine::ecs::EcsPool<PlayerCollidingWithComp>* collidingWith_ = nullptr;
  engine::ecs::EcsPool<physics::components::ColliderComp>* colliders_ = nullptr;
  engine::ecs::EcsPool<SizeDataComp>* sizes_ = nullptr;
  engine::ecs::EcsPool<common::GameObjectComp>* objects_ = nullptr;
  engine::ecs::EcsPool<destruction::ApplyDestructionComp>* requests_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
};

}  // namespace tarnwell::core::ecs::vulkrag
