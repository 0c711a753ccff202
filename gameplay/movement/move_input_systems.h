#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/camera/camera_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "presentation/input/input_components.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::core::ecs::movement {

// The stick vector as a world direction: (x, 0, y) turned about world up by the body's look
// angle, then by the camera's heading (degrees), so stick up is away from the camera.
glm::vec3 StickToWorld(const glm::vec2& stick, float lookAngle, float cameraAngle);

// Turns the monster on foot to where the stick points, relative to the camera; a body with an
// attack target is left to the look-at system. It walks by its animation, not here.
class MoveInputSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(filter_, targets_, analytics_, analyticsData_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void SendStartMove();

  engine::ecs::EcsFilter<engine::ecs::Inc<common::GameObjectComp, input::InputComp,
                                          common::LookDirectionComp, camera::CameraDirectionComp>,
                         engine::ecs::Exc<car::InCarComp, common::SleepComp>>
      filter_;
  engine::ecs::EcsPool<shoot::AttackTargetsComp>* targets_ = nullptr;
  engine::ecs::Custom<quillast::analytics::AnalyticsService> analytics_;
  engine::ecs::Custom<tarnwell::analytics::AnalyticsPlayerData> analyticsData_;
};

// Turns every automatic shooter about the vertical axis toward its current target at once. A
// target that is gone, or has no scene object, is skipped; one standing on the shooter's spot
// leaves the rotation as it is.
class LookAtShootTargetSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, filter_); }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<common::GameObjectComp, shoot::AttackTargetsComp, shoot::AutoShootComp>,
      engine::ecs::Exc<common::SleepComp, death::DeadComp, shoot::ManualShootComp>>
      filter_;
};

}  // namespace tarnwell::core::ecs::movement
