#pragma once

#include <set>
#include <string>

#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/score_components.h"
#include "gameplay/vehicles/car_components.h"
#include "telemetry/analytics/analytics_service.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/destruction/fracture_components.h"

namespace tarnwell::core::ecs::vulkrag {

// Turns score requests into awards on their owners, paying money for each award and reporting
// the onboarding step of collected voxels.
class ScoreSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, damageEvents_, fractures_, cars_, scored_, leftovers_, addScores_, items_,
            config_, analytics_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Awards `score` to the owner when it is positive and the owner lives.
  void AddScore(float score, const engine::ecs::EcsPackedEntity& owner);

 private:
  void SendCollectedStep();

  template <class... T>
  using Requests = engine::ecs::EcsFilter<engine::ecs::Inc<ProcessScoreComp, T...>>;

  engine::ecs::EcsWorld* world_ = nullptr;
  Requests<destruction::AbstractVoxelsDamageEventComp> damageEvents_;
  Requests<destruction::FractureComp, ScoreComp> fractures_;
  Requests<car::CarComp, ScoreComp> cars_;
  Requests<ScoreComp> scored_;
  Requests<> leftovers_;
  engine::ecs::EcsPool<AddScoreComp>* addScores_ = nullptr;
  engine::ecs::Custom<core::items::ItemsService> items_;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<quillast::analytics::AnalyticsService> analytics_;
  std::set<std::string> reportedFailures_;
};

}  // namespace tarnwell::core::ecs::vulkrag
