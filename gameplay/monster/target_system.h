#pragma once

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/score_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/monster/target_components.h"
#include "gameplay/vehicles/car_components.h"

namespace tarnwell::core::ecs::vulkrag {

// Picks, at most once a second, the nearest scoring object that suits the monster's size, and
// points every arrow at the best current target with the distance on its label.
class TargetSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kHideDistanceSquared = 2.25f;  // closer than 1.5 units

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, targets_, monsters_, candidates_, arrows_, requirements_, marks_, config_,
            time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  void SelectTargets();

 private:
  // The qualifying candidate nearest to `position`, or -1.
  int Nearest(const glm::vec3& position, float size) const;
  void PointArrow(int arrow);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<TargetComp, common::GameObjectComp>,
                         engine::ecs::Exc<death::DeadComp, IgnoreTargetComp>>
      targets_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp, SizeDataComp>>
      monsters_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<ScoreComp, common::GameObjectComp>,
      engine::ecs::Exc<death::DeadComp, IgnoreTargetComp, car::CarComp, common::HumanComp>>
      candidates_;
  engine::ecs::EcsFilter<engine::ecs::Inc<TargetArrowComp, common::GameObjectComp>> arrows_;
  engine::ecs::EcsPool<DamageSizeRequirementComp>* requirements_ = nullptr;
  engine::ecs::EcsPool<TargetComp>* marks_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<engine::scene::Time> time_;
  float _targetTime = 0;
};

}  // namespace tarnwell::core::ecs::vulkrag
