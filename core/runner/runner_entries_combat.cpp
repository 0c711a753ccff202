/*
 * Lists the second part of the update group: steering, targeting and attacks, then spawning,
 * bodies, death, penetration and animation. It follows the arrival slice and precedes the
 * destruction slice, so its systems work on the input read this frame, and their results are there
 * when destruction is handled. Components that mark an attack are removed inside this slice and do
 * not reach the later ones.
 */
#include "core/runner/runner_entry_slices.h"

#include "core/common/body_request_systems.h"
#include "core/common/spawn_system.h"
#include "core/common/timer_systems.h"
#include "gameplay/camera/camera_systems.h"
#include "gameplay/combat/attack_systems.h"
#include "gameplay/combat/attack_target_systems.h"
#include "gameplay/combat/death_systems.h"
#include "gameplay/monster/penetration_resistance.h"
#include "gameplay/monster/player_collision_system.h"
#include "gameplay/monster/player_lifecycle_systems.h"
#include "gameplay/movement/agent_move_system.h"
#include "gameplay/movement/animation_controller_system.h"
#include "gameplay/movement/move_input_systems.h"
#include "gameplay/physics/activate_ragdoll_system.h"
#include "gameplay/physics/penetration.h"
#include "gameplay/physics/ragdoll_system.h"
#include "gameplay/police/retreat_system.h"
#include "gameplay/vehicles/ai_car_chase_system.h"
#include "gameplay/vehicles/car_contact_systems.h"
#include "gameplay/vehicles/car_systems.h"
#include "gameplay/vfx/weapon_vfx_system.h"
#include "gameplay/world/spawn_npc_system.h"
#include "gameplay/world/world_objects_state_system.h"

namespace tarnwell::core::ecs::slices {

using namespace tarnwell::core::ecs::common;

// A new entry belongs after the systems whose output it reads and before the clean-up of any
// one-frame component it needs. Appending it at the end would place it behind all four clean-ups
// of this slice.
std::vector<RunnerEntry> CombatEntries() {
  // The target systems run from detection through selection and leaving to AimSystem and
  // AttackSystem. CanAttackComp goes right after AttackSystem, so RetreatSystem and later entries
  // no longer find it. AttackComp and the two manual components stay until WeaponVfxSystem has
  // run, which lets the animation and effect systems see them, but PlayerCollisionSystem does not.
  // SpawnNpcSystem precedes SpawnSystem, so a request it leaves can be served in the same frame.
  // RagDollSystem precedes ActivateRagDollSystem, so what the latter changes is picked up one
  // frame later.
  return {
      System<car::ai::AiCarChaseSystem>("AiCarChaseSystem"),
      System<camera::CameraDirectionSystem>("CameraDirectionSystem"),
      System<movement::MoveInputSystem>("MoveInputSystem"),
      System<car::CarControllerSystem>("CarControllerSystem"),
      System<shoot::ManualAttackTargetDetectSystem>("ManualAttackTargetDetectSystem"),
      System<shoot::AttackTargetDetectSystem>("AttackTargetDetectSystem"),
      System<shoot::AttackTargetSelectSystem>("AttackTargetSelectSystem"),
      System<movement::LookAtShootTargetSystem>("LookAtShootTargetSystem"),
      System<shoot::AttackTargetLeaveSystem>("AttackTargetLeaveSystem"),
      System<shoot::AimSystem>("AimSystem"),
      System<shoot::AttackSystem>("AttackSystem"),
      OneFrame<shoot::CanAttackComp>("OneFrame<CanAttackComp>"),
      System<enemies::RetreatSystem>("RetreatSystem"),
      System<death::CorpseSystem>("CorpseSystem"),
      System<spawn::SpawnNpcSystem>("SpawnNpcSystem"),
      System<SpawnSystem>("SpawnSystem"),
      System<rag_doll::RagDollSystem>("RagDollSystem"),
      System<car::EmptyCarSystem>("EmptyCarSystem"),
      System<RemoveMeshCollidersSystem>("RemoveMeshCollidersSystem"),
      System<player::SetPlayerCameraSystem>("SetPlayerCameraSystem"),
      System<movement::AgentMoveSystem>("AgentMoveSystem"),
      System<SleepSystem>("SleepSystem"),
      System<shoot::GunDelaySystem>("GunDelaySystem"),
      System<AddForceSystem>("AddForceSystem"),
      System<LifetimeSystem>("LifetimeSystem"),
      System<death::DieSystem>("DieSystem"),
      System<death::DeadSystem>("DeadSystem"),
      System<death::UnderworldDeathSystem>("UnderworldDeathSystem"),
      System<world_state::WorldObjectsStateSystem>("WorldObjectsStateSystem"),
      System<physics::PenetrationCollidersBakeSystem>("PenetrationCollidersBakeSystem"),
      System<physics::PenetrationBodyBakeSystem>("PenetrationBodyBakeSystem"),
      System<physics::PenetrationPhysicsSystem>("PenetrationPhysicsSystem"),
      System<animation_controller::AnimationControllerSystem>("AnimationControllerSystem"),
      System<vfx::weapon_vfx::WeaponVfxSystem>("WeaponVfxSystem"),
      OneFrame<shoot::ManualAttackComp>("OneFrame<ManualAttackComp>"),
      OneFrame<shoot::ManualAttackTargetComp>("OneFrame<ManualAttackTargetComp>"),
      OneFrame<shoot::AttackComp>("OneFrame<AttackComp>"),
      System<vulkrag::PlayerCollisionSystem>("PlayerCollisionSystem"),
      System<vulkrag::AnimatorPenetrationResistanceSystem>("AnimatorPenetrationResistanceSystem"),
      System<rag_doll::ActivateRagDollSystem>("ActivateRagDollSystem"),
  };
}

}  // namespace tarnwell::core::ecs::slices
