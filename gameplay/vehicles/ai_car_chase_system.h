#pragma once

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_components.h"

namespace engine::nav {
class NavSystem;
}

namespace tarnwell::core::ecs::car::ai {

// Drives cars with AiCarComp to the player (or to their forced target) over the streets of the
// navigation mesh: plans a route, follows it corner by corner with the two PIDs feeding the car's
// drivable-car component, and backs out with one of four manoeuvres when the car stops moving.
// A car that dies only loses its driver; one asked to (Disable) goes back to the traffic.
class AiCarChaseSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr int Mask = 8;  // area 3, the streets
  static constexpr float TargetAllowDistance = 20.0f;
  static constexpr float StuckCheckTime = 1.0f;
  static constexpr float kSnapRadius = 20.0f;     // how far a target or a lost car is snapped
  static constexpr float kPathUpdateTime = 2.0f;  // s a route is followed before planning again
  static constexpr float kForceMoveTime = 2.0f;   // s a lost car drives before arrival counts
  static constexpr float kManoeuvreTime = 1.0f;   // s an escape manoeuvre (or a wait) lasts

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, drivers_, dead_, players_, time_, config_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Gives the car back to the traffic and removes its AiCarComp.
  void DisableAi(CarComp& car, int entity);
  void UpdateAI(CarComp& car, AiCarComp& ai, int entity, const glm::vec3& target, float deltaTime);
  engine::nav::NavMeshPathStatus TryRecalculateCarPath(AiCarComp& ai, int entity,
                                                       const glm::vec3& target);
  static bool CanGetPointFromPath(const engine::nav::NavMeshPath& path, const glm::vec3& target);
  static constexpr float CalcMaxAccelerationMultiplier() { return 0.8f; }

 private:
  enum class Next { Stop, Again };

  void Initialize(CarComp& car, AiCarComp& ai, int entity);
  Next PathUpdate(AiCarComp& ai, int entity, const glm::vec3& target);
  Next PathFollow(AiCarComp& ai, bool plannedThisFrame);
  Next MoveToPoint(CarComp& car, AiCarComp& ai, int entity, float deltaTime);
  void Stuck(CarComp& car, AiCarComp& ai);
  bool FindPlayer(glm::vec3& position);
  engine::scene::Transform* TransformOf(int entity) const;
  const engine::nav::NavSystem* Navigation() const;

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<AiCarComp, CarComp>, engine::ecs::Exc<death::DeadComp>>
      drivers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AiCarComp, CarComp, death::DeadComp>> dead_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::World> scene_;
};

}  // namespace tarnwell::core::ecs::car::ai
