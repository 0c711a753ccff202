#include <nlohmann/json.hpp>

#include "core/mono_links/mono_entity.h"
#include "engine/anim/animator.h"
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
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(AgentFollowComp, LockInCar, FollowSpeed,
                                                StopDistance, FollowDistance, RequreCarReferenceId,
                                                StuckTimer)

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
  registry.Register<anim::AnimControllerLink>("AnimControllerLink");
  registry.Register<anim::AnimParamsLink>("AnimParamsLink");
  registry.Register<anim::RootMotionLink>("RootMotionLink");
  registry.Register<anim::RootMotionHelper>("RootMotionHelper");
  registry.Register<anim::AttackPositionHeightController>("AttackPositionHeightController");
}

}  // namespace tarnwell::core::ecs::movement
