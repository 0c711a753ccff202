#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/world/optimisation_viewport.h"
#include "gameplay/world/unload_components.h"

namespace tarnwell::core::ecs::optimization {

// Unloads police units that stay outside the main camera's view for UnloadOutCameraTimer
// seconds without a break; coming back into view or going inactive starts the count again.
class UnloadOutCameraSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, units_, timers_, config_, time_, rig_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void Watch(const engine::render::Camera& camera);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<common::GameObjectComp, police::PoliceUnitComp>,
                         engine::ecs::Exc<death::DeadComp, player::PlayerComp>>
      units_;
  engine::ecs::EcsFilter<engine::ecs::Inc<InvisibleTimeComp>, engine::ecs::Exc<UnloadComp>> timers_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<tarnwell::camera::CameraRig> rig_;
  RigViewport viewport_{"UnloadOutCameraSystem"};
};

}  // namespace tarnwell::core::ecs::optimization
