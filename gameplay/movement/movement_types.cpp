#include <nlohmann/json.hpp>

#include "core/mono_links/mono_entity.h"
#include "engine/anim/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/transform.h"
#include "engine/serial/config_asset.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "gameplay/movement/attack_position_height_controller.h"
#include "gameplay/movement/movement_links.h"
#include "gameplay/movement/root_motion_helper.h"

namespace tarnwell::core::ecs::movement {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AgentComp, speed, originalSpeed,
                                                pointDistanceThresh, rootMotion, hasTarget,
                                                isStopped, targetPoint, stopDistance)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NavAgentComp, agent)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(NavObstacleComp, obstacle)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(PlayerFollowComp, Offset, PositionUpdateCooldown)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(WayPointComp, nextPoints, disabled)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AgentFollowComp, LockInCar, FollowSpeed,
                                                StopDistance, FollowDistance, RequreCarReferenceId,
                                                StuckTimer)

namespace patrol {
// The designer event is read only; nothing writes a route back.
void from_json(const nlohmann::json& j, PatrolPoint& point) {
  if (!j.is_object()) throw std::runtime_error("a patrol point is an object");
  if (j.contains("position")) j.at("position").get_to(point.position);
  if (j.contains("speed")) j.at("speed").get_to(point.speed);
  if (j.contains("time")) j.at("time").get_to(point.time);
  if (j.contains("onReached")) j.at("onReached").get_to(point.onReached);
}
void from_json(const nlohmann::json& j, PatrolComp& patrol) {
  if (!j.is_object()) throw std::runtime_error("a patrol is an object");
  if (j.contains("points")) j.at("points").get_to(patrol.points);
  if (j.contains("randomWalk")) j.at("randomWalk").get_to(patrol.randomWalk);
  if (j.contains("loop")) j.at("loop").get_to(patrol.loop);
  if (j.contains("currentIndex")) j.at("currentIndex").get_to(patrol.currentIndex);
  if (j.contains("standTime")) j.at("standTime").get_to(patrol.standTime);
  if (j.contains("visitedPoints")) j.at("visitedPoints").get_to(patrol.visitedPoints);
}
}  // namespace patrol

void AgentFollowLink::DeclareFields(engine::serial::Fields<AgentFollowLink>& fields) {
  MonoLink::DeclareFields(fields);
  fields.Add("followEntity", &AgentFollowLink::followEntity);
}

void AgentFollowLink::Make(engine::ecs::EcsWorld& world, int entityId) {
  MonoLink::Make(world, entityId);
  if (!followEntity) return;
  auto& targets = world.GetPool<AgentFollowTargetMonoEntityComp>();
  if (!targets.Has(entityId)) targets.Add(entityId);
  targets.Get(entityId).MonoEntity = followEntity;
}
}  // namespace tarnwell::core::ecs::movement

namespace tarnwell::core::ecs::animation_controller {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimControllerComp, Animator)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AnimParamsComp, speedRange, typeRange, genderRange)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(RootMotionComp, RootMotionHelper)
}  // namespace tarnwell::core::ecs::animation_controller

namespace tarnwell::core::ecs::movement {

void RegisterMovementTypes(engine::serial::TypeRegistry& registry) {
  namespace anim = animation_controller;
  registry.Register<AgentLink>("AgentLink");
  registry.Register<AgentFollowLink>("AgentFollowLink");
  registry.Register<NavAgentLink>("NavAgentLink");
  registry.Register<NavObstacleLink>("NavObstacleLink");
  registry.Register<PlayerFollowLink>("PlayerFollowLink");
  registry.Register<WayPointLink>("WayPointLink");
  registry.Register<patrol::PatrolLink>("PatrolLink");
  registry.Register<anim::AnimControllerLink>("AnimControllerLink");
  registry.Register<anim::AnimParamsLink>("AnimParamsLink");
  registry.Register<anim::RootMotionLink>("RootMotionLink");
  registry.Register<anim::RootMotionHelper>("RootMotionHelper");
  registry.Register<anim::AttackPositionHeightController>("AttackPositionHeightController");
}

}  // namespace tarnwell::core::ecs::movement
