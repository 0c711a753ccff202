#pragma once

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/world/district_components.h"

namespace tarnwell::core::ecs::district {

// Whether a district's box, its centre moved by the district's position, holds `point` (faces
// included).
bool BoxContains(const engine::physics::Bounds& box, const glm::vec3& origin,
                 const glm::vec3& point);

// Finds, at each tracker's interval, the first district (in filter order) holding it; the
// player's changes go to the log and raise PlayerDistrictChangedEvent.
class DistrictSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(trackers_, districts_, bodies_, players_, eventBus_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void InDistrict(int tracker, InDistrictComp& in);
  bool Holds(int district, const DistrictComp& boxes, const glm::vec3& point);
  void Report(District district);

  engine::ecs::EcsFilter<engine::ecs::Inc<InDistrictComp>> trackers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<DistrictComp>> districts_;
  engine::ecs::EcsPool<common::GameObjectComp>* bodies_ = nullptr;
  engine::ecs::EcsPool<player::PlayerComp>* players_ = nullptr;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::district
