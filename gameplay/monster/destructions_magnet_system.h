#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/score_components.h"
#include "gameplay/world/unload_components.h"
#include "voxels/destruction/fracture_components.h"

namespace tarnwell::core::ecs::vulkrag {

// Catches dead bodies and debris near the monster's magnet point and flies every caught object to
// it along a curved path, shrinking and spinning; an arrived object is finished and its score
// requested, and a finished debris piece ends its life at once.
class DestructionsMagnetSystem final : public engine::ecs::IEcsInitSystem,
                                       public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, owners_, deadBodies_, debris_, flying_, finishedDebris_, forces_, collapsed_,
            scoreRequests_, config_, time_, sceneWorld_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

  // Catches the object when it lies within the magnet radius of `magnetPos` in the ground plane.
  void MagetTransform(int entity, engine::scene::Transform& transform, const glm::vec3& magnetPos,
                      int magnetOwnerEntity);

 private:
  void Fly(int entity, const glm::vec3& magnet, float dt);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, MagnetPointComp>> owners_;
  // Swallowed or unloading bodies are never caught again.
  engine::ecs::EcsFilter<engine::ecs::Inc<death::DeadComp, common::GameObjectComp>,
                         engine::ecs::Exc<MagnetDelayComp, MagnetForceComp, player::PlayerComp,
                                          CollapseMagnetItemComp, optimization::UnloadComp>>
      deadBodies_;
  engine::ecs::EcsFilter<engine::ecs::Inc<destruction::FracturePartComp>,
                         engine::ecs::Exc<MagnetDelayComp, MagnetForceComp>>
      debris_;
  engine::ecs::EcsFilter<engine::ecs::Inc<MagnetForceComp>,
                         engine::ecs::Exc<MagnetDelayComp, CollapseMagnetItemComp>>
      flying_;
  engine::ecs::EcsFilter<engine::ecs::Inc<CollapseMagnetItemComp, destruction::FracturePartComp,
                                          destruction::FractureTimerComp>>
      finishedDebris_;
  engine::ecs::EcsPool<MagnetForceComp>* forces_ = nullptr;
  engine::ecs::EcsPool<CollapseMagnetItemComp>* collapsed_ = nullptr;
  engine::ecs::EcsPool<ProcessScoreComp>* scoreRequests_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<engine::scene::World> sceneWorld_;
  configs::MagnetConfig magnet_;
  float radiusSquared_ = 0;
};

}  // namespace tarnwell::core::ecs::vulkrag
