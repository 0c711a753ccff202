#pragma once

#include <vector>

#include "core/common/common_components.h"
#include "engine/ecs/ecs_packed_entity.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/nav_components.h"
#include "gameplay/movement/waypoint_components.h"
#include "gameplay/npc/panic_components.h"
#include "gameplay/vehicles/ai_car_components.h"

namespace tarnwell::core::ecs::movement::patrol {

// Walks patrolling people, AI cars and other navigation agents along their routes, standing at
// each point for its time. A route that cannot be read (no points, or a current index outside
// them) and an "other agent" without a navigation agent are set-up errors: the entity is logged
// once and left alone.
class PatrolSystem final : public engine::ecs::IEcsInitSystem, public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float kCarReachedSqr = 10.0f;  // m², about 3.16 m

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, walkers_, cars_, others_, objects_, navs_, scene_, time_);
  }
  void Init(engine::ecs::EcsSystems& systems) override;
  void Run(engine::ecs::EcsSystems& systems) override;

  // Moves to the next point of the route by its mode and fires that point's onReached.
  static void UpdatePatrol(PatrolComp& patrol, engine::scene::Random& random);

 private:
  void Walk(float dt);
  void Drive(float dt);
  void Lead(float dt);
  // The route can be read at its current index; otherwise logs the entity once.
  bool Readable(const PatrolComp& patrol, int entity);
  bool Position(int entity, glm::vec3& position);
  void ReportOnce(int entity, const std::string& fault);

  engine::ecs::EcsFilter<
      engine::ecs::Inc<PatrolComp, AgentComp, common::HumanComp>,
      engine::ecs::Exc<battle::InBattleComp, rag_doll::ActiveRagDollComp, npc::PanicComp>>
      walkers_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<PatrolComp, car::ai::AiCarComp>,
      engine::ecs::Exc<battle::InBattleComp, rag_doll::ActiveRagDollComp, npc::PanicComp>>
      cars_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PatrolComp, AgentComp>,
                         engine::ecs::Exc<common::HumanComp>>
      others_;
  engine::ecs::EcsPool<common::GameObjectComp>* objects_ = nullptr;
  engine::ecs::EcsPool<NavAgentComp>* navs_ = nullptr;
  engine::ecs::Custom<engine::scene::World> scene_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::scene::Random random_;
  std::vector<engine::ecs::EcsPackedEntity> reported_;
};

}  // namespace tarnwell::core::ecs::movement::patrol
