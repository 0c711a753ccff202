/*
 * Each run copies gameplay state from the components into animator parameters, one pass per group
 * of characters. Passes overlap on "Forward&Back", and the last writer wins: MonsterOnFoot writes
 * the stick speed, LockedCharacters puts 0 over it, and LedMonsters later writes the walk speed of
 * a monster that follows a leader. Walk is the shared step for gun holders, NPCs and led monsters;
 * it reads the AgentComp that the movement systems fill and feeds the navigation agent in return.
 * Speed blends and stand-ups keep their progress in components between runs.
 */
#include "gameplay/movement/animation_controller_system.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "core/config/gun_config.h"
#include "core/config/player_config.h"
#include "core/mono_links/mono_entity.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/movement/agent_move_system.h"

namespace tarnwell::core::ecs::animation_controller {

namespace {

// Parameter hashes, computed once per program.
struct Params {
  // Each string must match the parameter's name in the animator controller; a renamed parameter
  // would no longer be reached by its hash.
  int forwardBack = engine::anim::StringToHash("Forward&Back");
  int animatorSpeed = engine::anim::StringToHash("AnimatorSpeed");
  int states = engine::anim::StringToHash("States");
  int collide = engine::anim::StringToHash("Collide");
  int attackPositionHeight = engine::anim::StringToHash("AttackPositionHeight");
  int size = engine::anim::StringToHash("Size");
  int isGrounded = engine::anim::StringToHash("IsGrounded");
  int flailing = engine::anim::StringToHash("Flailing");
  int panic = engine::anim::StringToHash("Panic");
  int gender = engine::anim::StringToHash("Gender");
  int type = engine::anim::StringToHash("StandWalkRun_Type");
  int standUp = engine::anim::StringToHash("StandUp");
  int faceUp = engine::anim::StringToHash("FaceUp");
  int weaponType = engine::anim::StringToHash("WeaponType");
  int weaponActivity = engine::anim::StringToHash("WeaponActivity");
  int attack = engine::anim::StringToHash("Attack");
};
const Params& P() {
  static const Params params;
  return params;
}

}  // namespace

void AnimationControllerSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "AnimationControllerSystem");
  // Requests are turned into blends before blends are stepped, so that a new blend can take its
  // first step in the same run.
  StartSpeedBlends();
  StepSpeedBlends(dt);
  MonsterGrounding();
  GunHolders();
  MonsterOnFoot();
  LockedCharacters();
  Npcs();
  IdleMonsterAgents();
  LedMonsters();
  RagdollsStandUp();
  MonsterPlaybackSpeed();
}

bool AnimationControllerSystem::Walking(int entity, const movement::AgentComp& agent) const {
  return agent.hasTarget && !agent.isStopped && !blocks_->Has(entity);
}

float AnimationControllerSystem::Collapse(glm::vec2& range, engine::anim::Animator& animator) {
  if (range.x != range.y) {
    // The drawn value is written to both ends, so the range itself remembers the draw: (1, 3) may
    // become (2.2, 2.2), and later calls return 2.2 without drawing again. A range with equal ends
    // is not drawn from.
    const float v = animator.GetWorld().GetRandom().Range(range.x, range.y);
    range = glm::vec2(v);
  }
  return range.x;
}

engine::nav::NavMeshAgent* AnimationControllerSystem::NavAgentOf(int entity) const {
  return navAgents_->Has(entity) ? navAgents_->Get(entity).agent.Get() : nullptr;
}

void AnimationControllerSystem::Walk(int entity, const movement::AgentComp& agent,
                                     engine::anim::Animator& animator) {
  const bool walking = Walking(entity, agent);
  engine::nav::NavMeshAgent* nav = NavAgentOf(entity);
  if (!nav) {
    animator.SetFloat(P().forwardBack, walking ? agent.speed : 0.0f);
    return;
  }
  nav->SetSpeed(agent.speed);
  // AgentMoveSystem turns off the agent's own position updates while the animator is enabled, so
  // its simulated position is set to the animated root here; without this the two would drift
  // apart.
  nav->SetNextPosition(animator.RootPosition());
  animator.SetFloat(P().forwardBack, walking ? glm::length(nav->Velocity()) : 0.0f);
}

void AnimationControllerSystem::MonsterGrounding() {
  auto& animators = groundedMonsters_.Pool<AnimControllerComp>();
  auto& checks = groundedMonsters_.Pool<physics::GroundCheckComp>();
  auto& objects = groundedMonsters_.Pool<common::GameObjectComp>();
  for (int entity : groundedMonsters_) {
    engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    const engine::scene::Transform* transform = objects.Get(entity).Transform.Get();
    if (!animator || !transform) continue;
    // The height is the world y, compared strictly: -6 flails, exactly -5.5 does not.
    animator->SetBool(P().flailing, transform->Position().y < FlailingHeight);
    animator->SetBool(P().isGrounded, checks.Get(entity).IsGrounded);
  }
}

void AnimationControllerSystem::GunHolders() {
  auto& animators = gunHolders_.Pool<AnimControllerComp>();
  auto& holders = gunHolders_.Pool<shoot::GunHolderComp>();
  for (int entity : gunHolders_) {
    engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    const shoot::GunHolderComp& holder = holders.Get(entity);
    if (!animator || !holder.gunConfig) continue;
    animator->SetFloat(P().weaponType, static_cast<float>(holder.gunConfig->animationType));
    if (gunStates_->Has(entity))
      animator->SetFloat(P().weaponActivity, gunStates_->Get(entity).Value);
    if (agents_->Has(entity)) {
      Walk(entity, agents_->Get(entity), *animator);
    } else {
      animator->SetFloat(P().forwardBack, 0.0f);
    }
    if (!attacks_->Has(entity)) continue;
    // AttackComp is only read here, so the triggers are set again on each run that still finds it.
    animator->SetTrigger(P().attack);
    if (engine::anim::Animator* gun = GunAnimatorOf(holder)) gun->SetTrigger(P().attack);
  }
}

engine::anim::Animator* AnimationControllerSystem::GunAnimatorOf(
    const shoot::GunHolderComp& holder) const {
  const mono_links::MonoEntity* mono = holder.gunMonoEntity.Get();
  if (!holder.gunObject || !mono || !mono->Made()) return nullptr;
  const int gun = mono->Entity();
  if (!world_->IsEntityAlive(gun) || !gunAnimators_->Has(gun)) return nullptr;
  return gunAnimators_->Get(gun).Animator.Get();
}

void AnimationControllerSystem::LockedCharacters() {
  auto& animators = locked_.Pool<AnimControllerComp>();
  for (int entity : locked_) {
    // This 0 replaces what GunHolders and MonsterOnFoot wrote earlier in the run; Npcs and
    // LedMonsters write the parameter after it.
    if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
      animator->SetFloat(P().forwardBack, 0.0f);
  }
}

void AnimationControllerSystem::Npcs() {
  auto& animators = npcs_.Pool<AnimControllerComp>();
  auto& agents = npcs_.Pool<movement::AgentComp>();
  auto& params = npcs_.Pool<AnimParamsComp>();
  for (int entity : npcs_) {
    engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    if (!animator || !animator->IsActiveAndEnabled()) continue;
    movement::AgentComp& agent = agents.Get(entity);
    AnimParamsComp& p = params.Get(entity);
    // The speed is written only in the run that collapses the range, so a speed set later
    // elsewhere, such as by AgentFollowSystem, is kept. A range that starts with equal ends leaves
    // the agent's own speed alone.
    if (p.speedRange.x != p.speedRange.y) {
      agent.speed = agent.originalSpeed = Collapse(p.speedRange, *animator);
      if (engine::nav::NavMeshAgent* nav = NavAgentOf(entity)) nav->SetSpeed(agent.speed);
    }
    if (holders_->Has(entity)) continue;  // walked with the gun holders
    const float type = Collapse(p.typeRange, *animator);
    const float gender = Collapse(p.genderRange, *animator);
    animator->SetBool(P().panic, panicStarts_->Has(entity));
    Walk(entity, agent, *animator);
    animator->SetFloat(P().type, type);
    animator->SetFloat(P().gender, gender);
  }
}

void AnimationControllerSystem::IdleMonsterAgents() {
  auto& navs = idleMonsterAgents_.Pool<movement::NavAgentComp>();
  for (int entity : idleMonsterAgents_) {
    engine::nav::NavMeshAgent* nav = navs.Get(entity).agent.Get();
    if (!nav || !nav->Enabled()) continue;
    // The reverse order of EnableNavAgent: the agent goes off before the obstacle comes on, so
    // this switch does not have both active together.
    nav->SetEnabled(false);
    if (!obstacles_->Has(entity)) continue;
    if (auto* obstacle = obstacles_->Get(entity).obstacle.Get()) obstacle->SetEnabled(true);
  }
}

void AnimationControllerSystem::LedMonsters() {
  auto& animators = ledMonsters_.Pool<AnimControllerComp>();
  auto& follows = ledMonsters_.Pool<movement::AgentFollowComp>();
  auto& inputs = ledMonsters_.Pool<input::InputComp>();
  auto& agents = ledMonsters_.Pool<movement::AgentComp>();
  for (int entity : ledMonsters_.Entities()) {
    int leader = -1;
    const bool leaderHere =
        follows.Get(entity).FollowEntity.Unpack(world_, leader) && !dead_->Has(leader);
    const glm::vec2 stick = inputs.Get(entity).Vector;
    if (!leaderHere || stick.x != 0.0f || stick.y != 0.0f) {
      // IdleMonsterAgents has already run, so the navigation agent is switched off in the next
      // run, provided no new follow is added.
      follows.Del(entity);  // the player steers again
      continue;
    }
    if (engine::nav::NavMeshAgent* nav = NavAgentOf(entity))
      movement::EnableNavAgent(*nav, *obstacles_, entity);
    if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
      Walk(entity, agents.Get(entity), *animator);
  }
}

void AnimationControllerSystem::RagdollsStandUp() {
  auto& animators = ragdolls_.Pool<AnimControllerComp>();
  auto& actives = ragdolls_.Pool<rag_doll::ActiveRagDollComp>();
  for (int entity : ragdolls_) {
    engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    rag_doll::ActiveRagDollComp& active = actives.Get(entity);
    // TriggerIsSet latches the stand-up: once it is true the entity is skipped until other code
    // clears the flag.
    if (!animator || !animator->IsActiveAndEnabled() || !active.SetTrigger || active.TriggerIsSet)
      continue;
    animator->SetTrigger(P().standUp);
    animator->SetBool(P().faceUp, active.FaceUp);
    if (holders_->Has(entity)) {
      // An attack trigger still pending on the gun, perhaps set by GunHolders in this run, could
      // otherwise fire during the stand-up.
      if (engine::anim::Animator* gun = GunAnimatorOf(holders_->Get(entity)))
        gun->ResetTrigger(P().attack);
    }
    active.TriggerIsSet = true;
  }
}

void AnimationControllerSystem::StartSpeedBlends() {
  auto& animators = speedRequests_.Pool<AnimControllerComp>();
  auto& requests = speedRequests_.Pool<ChangeAnimatorSpeedComp>();
  for (int entity : speedRequests_.Entities()) {
    const engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    // A request that arrives in mid-blend starts from the value reached so far, so the parameter
    // does not jump. A blend from 1 to 2 interrupted at 1.4 goes on from 1.4 with a fresh timer.
    const float from = animator ? animator->GetFloat(P().animatorSpeed) : 0.0f;
    if (!blends_->Has(entity)) blends_->Add(entity);
    blends_->Get(entity) = {from, requests.Get(entity).Speed, SpeedInterpolationTime, 0.0f};
    requests.Del(entity);
  }
}

void AnimationControllerSystem::StepSpeedBlends(float dt) {
  auto& animators = speedBlends_.Pool<AnimControllerComp>();
  for (int entity : speedBlends_.Entities()) {
    AnimatorSpeedLerpComp& blend = blends_->Get(entity);
    blend.Timer += dt;
    // With a duration of 0.5 s, a timer of 0.2 gives t = 0.4, so a blend from 1 to 2 writes 1.4. A
    // duration of 0 counts as finished, which avoids a division by zero.
    const float t =
        blend.Duration > 0.0f ? std::clamp(blend.Timer / blend.Duration, 0.0f, 1.0f) : 1.0f;
    if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
      animator->SetFloat(P().animatorSpeed,
                         blend.FromValue + (blend.ToValue - blend.FromValue) * t);
    // It reaches the target after the duration and keeps writing it until 1 s.
    if (blend.Timer >= 1.0f) blends_->Del(entity);
  }
}

void AnimationControllerSystem::MonsterOnFoot() {
  // The config is required even with no monster present, so a missing one shows up on the first
  // run.
  if (!config_) throw std::logic_error("AnimationControllerSystem needs the GameConfig injected");
  auto& animators = monsterOnFoot_.Pool<AnimControllerComp>();
  auto& inputs = monsterOnFoot_.Pool<input::InputComp>();
  for (int entity : monsterOnFoot_) {
    engine::anim::Animator* animator = animators.Get(entity).Animator.Get();
    if (!animator) continue;
    // The stick's length scales the speed: (0.6, 0.8) has length 1 and gives the full UnitSpeed.
    animator->SetFloat(P().forwardBack,
                       glm::length(inputs.Get(entity).Vector) * config_->UnitSpeed);
    if (sizes_->Has(entity) && sizes_->Get(entity).Data)
      animator->SetInteger(P().states, sizes_->Get(entity).Data->SkinState);
    if (!collidingWith_->Has(entity)) {
      // Without contact only "Collide" is cleared; height and size keep the values of the last
      // contact.
      animator->SetFloat(P().collide, 0.0f);
      continue;
    }
    const vulkrag::PlayerCollidingWithComp& with = collidingWith_->Get(entity);
    animator->SetFloat(P().attackPositionHeight, with.CollidingHeight);
    animator->SetFloat(P().collide, static_cast<float>(with.CollidingWith));
    animator->SetFloat(P().size, with.Size);
  }
}

void AnimationControllerSystem::MonsterPlaybackSpeed() {
  // Unlike the config, the service is optional: without it the playback speed is left as it was.
  if (!playerService_) return;
  auto& animators = monsters_.Pool<AnimControllerComp>();
  for (int entity : monsters_) {
    // Written on each run, so a changed multiplier is picked up by the next one, also for monsters
    // in cars.
    if (engine::anim::Animator* animator = animators.Get(entity).Animator.Get())
      animator->SetSpeed(playerService_->playerSpeedMult);
  }
}

}  // namespace tarnwell::core::ecs::animation_controller
