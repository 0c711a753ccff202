#pragma once

#include "core/mono_links/mono_link.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/animation_components.h"
#include "gameplay/movement/nav_components.h"
#include "gameplay/movement/waypoint_components.h"

namespace tarnwell::core::ecs::movement {
class AgentLink final : public mono_links::MonoLink<AgentComp> {};
class NavAgentLink final : public mono_links::MonoLink<NavAgentComp> {};
class NavObstacleLink final : public mono_links::MonoLink<NavObstacleComp> {};
class PlayerFollowLink final : public mono_links::MonoLink<PlayerFollowComp> {};
class WayPointLink final : public mono_links::MonoLink<WayPointComp> {};

// Also names the leader by its entity component, when set.
class AgentFollowLink final : public mono_links::MonoLink<AgentFollowComp> {
 public:
  engine::scene::Ref<mono_links::MonoEntity> followEntity;

  static void DeclareFields(engine::serial::Fields<AgentFollowLink>& fields);
  void Make(engine::ecs::EcsWorld& world, int entityId) override;
};
}  // namespace tarnwell::core::ecs::movement

namespace tarnwell::core::ecs::movement::patrol {
class PatrolLink final : public mono_links::MonoLink<PatrolComp> {};
}  // namespace tarnwell::core::ecs::movement::patrol

namespace tarnwell::core::ecs::animation_controller {
class AnimControllerLink final : public mono_links::MonoLink<AnimControllerComp> {};
class AnimParamsLink final : public mono_links::MonoLink<AnimParamsComp> {};
class RootMotionLink final : public mono_links::MonoLink<RootMotionComp> {};
}  // namespace tarnwell::core::ecs::animation_controller

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::movement {
// Registers the links of walking and animation with the scene reader.
void RegisterMovementTypes(engine::serial::TypeRegistry& registry);
}  // namespace tarnwell::core::ecs::movement
