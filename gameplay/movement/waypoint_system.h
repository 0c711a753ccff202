#pragma once

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/physics/physics_events.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/random.h"
#include "engine/scene/world.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/waypoint_components.h"
#include "gameplay/npc/panic_components.h"

namespace tarnwell::core::ecs::movement {

// Sends an agent that walks into a waypoint on to one of its successors (at random; while it
// panics, the one leading most directly away from the monster), and agents asking for it to the
// nearest waypoint.
class WayPointSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, enters_, waypoints_, seekers_, players_, agents_, battles_, panics_,
            playerTags_, scene_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // The index of the successor to walk to from a waypoint at `from`: a uniform draw for a calm
  // agent; for a panicking one the successor whose direction from `from` has the smallest dot
  // product with the direction to the monster (ties keep the earlier one).
  static int ChooseNextPoint(const WayPointComp& waypoint, const glm::vec3& from, bool panicking,
                             const glm::vec3& monster, engine::scene::Random& random);

 private:
  void SendOn(const physics::events::OnTriggerEnterEvent& event);
  void SendToClosest();
  glm::vec3 MonsterPosition();
  engine::scene::Random& Random() { return scene_ ? scene_->GetRandom() : own_; }

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<physics::events::OnTriggerEnterEvent>> enters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<WayPointComp, common::GameObjectComp>> waypoints_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AgentComp, NeedsClosestWayPoint, common::GameObjectComp>,
                         engine::ecs::Exc<death::DeadComp>>
      seekers_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, common::GameObjectComp>> players_;
  engine::ecs::EcsPool<AgentComp>* agents_ = nullptr;
  engine::ecs::EcsPool<battle::InBattleComp>* battles_ = nullptr;
  engine::ecs::EcsPool<npc::PanicComp>* panics_ = nullptr;
  engine::ecs::EcsPool<player::PlayerComp>* playerTags_ = nullptr;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::scene::Random own_;
};

}  // namespace tarnwell::core::ecs::movement
