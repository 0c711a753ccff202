#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/destruction/fracture_components.h"

namespace tarnwell::core::ecs::destruction {

// Turns contacts of a fracture destructor with a fracture object into destruction requests (one
// per object and frame, applied in the next frame) and a first contact into a panic command.
class FractureCollisionSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, stays_, enters_, caches_, destructors_, fractures_, ignored_, players_,
            requests_, config_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  // The destructor's radius when `event` breaks its other side; 0 when it does not.
  float HitRadius(const physics::events::CollisionEventRecord& event, bool firstContact) const;
  void Cache(const physics::events::CollisionEventRecord& event, float radius);
  void Requests();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionStayEvent>> stays_;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnCollisionEnterEvent>> enters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<CacheDestructionComp>> caches_;
  engine::ecs::EcsPool<FractureDestructorComp>* destructors_ = nullptr;
  engine::ecs::EcsPool<FractureComp>* fractures_ = nullptr;
  engine::ecs::EcsPool<IgnoreFractureCollisionComp>* ignored_ = nullptr;
  engine::ecs::EcsPool<player::PlayerComp>* players_ = nullptr;
  engine::ecs::EcsPool<ApplyDestructionComp>* requests_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

// Rebuilds marked fracture objects once their timer has run out and the player is far away.
class DestructionsRecoverSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, cancelled_, recovering_, config_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<IgnoreVoxelsRecoverComp, VoxelsRecoverComp>> cancelled_;
  engine::ecs::EcsFilter<engine::ecs::Inc<FractureComp, VoxelsRecoverComp>> recovering_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::destruction
