#pragma once

#include "core/common/common_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/world/optimisation_components.h"
#include "gameplay/world/optimisation_viewport.h"
#include "gameplay/world/unload_components.h"

namespace tarnwell::core::ecs::optimization {

// Asks for the unloading of dropped cars that leave an off-sight trigger (unless kept loaded)
// and of actors marked UnloadOffSightComp once they stand more than a tenth of the view outside
// it.
class OffSightSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, exits_, marked_, rig_); }
  void Run(engine::ecs::EcsSystems& systems) override;

  static constexpr float kViewMargin = 0.1f;

 private:
  void TriggerExits();

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerExitEvent>> exits_;
  engine::ecs::EcsFilter<engine::ecs::Inc<UnloadOffSightComp, common::GameObjectComp>,
                         engine::ecs::Exc<UnloadComp>>
      marked_;
  engine::ecs::Custom<tarnwell::camera::CameraRig> rig_;
  RigViewport viewport_{"OffSightSystem"};
};

}  // namespace tarnwell::core::ecs::optimization
