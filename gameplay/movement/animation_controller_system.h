#pragma once

#include "core/config/game_config.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/time.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/gun_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/collision_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/player_service.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/animation_components.h"
#include "gameplay/movement/nav_components.h"
#include "gameplay/npc/panic_components.h"
#include "gameplay/physics/ground_check.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "presentation/input/input_components.h"

namespace tarnwell::core::ecs::animation_controller {

// Writes the animator parameters the characters' controllers read: blended "AnimatorSpeed" on
// request, the gun holders' weapon, activity and attacks (on their gun too), the monster's
// grounding, flailing, walking speed, skin state and contact, locked characters' stillness, the
// NPCs' speed, gait, gender and panic, a led monster's walk, the ragdolls' stand-up and the
// monster's playback speed. Navigation agents of animated bodies get their speed and follow the
// animation's root position; a monster that follows nobody has its agent switched off.
class AnimationControllerSystem final : public engine::ecs::IEcsRunSystem {
 public:
  static constexpr float SpeedInterpolationTime = 0.5f;
  static constexpr float FlailingHeight = -5.5f;

  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, speedRequests_, speedBlends_, groundedMonsters_, gunHolders_, monsterOnFoot_,
            locked_, npcs_, idleMonsterAgents_, ledMonsters_, ragdolls_, monsters_, blends_, sizes_,
            collidingWith_, blocks_, panicStarts_, dead_, objects_, navAgents_, obstacles_, agents_,
            holders_, gunStates_, attacks_, gunAnimators_, config_, playerService_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  void StartSpeedBlends();
  void StepSpeedBlends(float dt);
  void MonsterGrounding();
  void GunHolders();
  void MonsterOnFoot();
  void LockedCharacters();
  void Npcs();
  void IdleMonsterAgents();
  void LedMonsters();
  void RagdollsStandUp();
  void MonsterPlaybackSpeed();
  bool Walking(int entity, const movement::AgentComp& agent) const;
  // The entity's navigation agent, or null without one.
  engine::nav::NavMeshAgent* NavAgentOf(int entity) const;
  // "Forward&Back" of a walker: the agent's speed, or with a navigation agent that agent's
  // speed fed and its position dragged to the animated body, and the length of its velocity.
  void Walk(int entity, const movement::AgentComp& agent, engine::anim::Animator& animator);
  // The animator of the held gun's entity, or null when the gun has none.
  engine::anim::Animator* GunAnimatorOf(const shoot::GunHolderComp& holder) const;
  // One value of a (min, max) range, collapsed to it the first time it is used.
  static float Collapse(glm::vec2& range, engine::anim::Animator& animator);

  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsFilter<engine::ecs::Inc<AnimControllerComp, ChangeAnimatorSpeedComp>>
      speedRequests_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AnimControllerComp, AnimatorSpeedLerpComp>> speedBlends_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, input::InputComp, AnimControllerComp>,
                         engine::ecs::Exc<car::InCarComp>>
      monsterOnFoot_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, input::InputComp, AnimControllerComp,
                                          physics::GroundCheckComp, common::GameObjectComp>>
      groundedMonsters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<shoot::GunHolderComp, AnimControllerComp>,
                         engine::ecs::Exc<player::PlayerComp>>
      gunHolders_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AnimControllerComp, LockCharacterMoveComp>> locked_;
  engine::ecs::EcsFilter<engine::ecs::Inc<AnimControllerComp, movement::AgentComp, AnimParamsComp>,
                         engine::ecs::Exc<player::PlayerComp>>
      npcs_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<player::PlayerComp, movement::AgentFollowComp, input::InputComp,
                       movement::AgentComp, AnimControllerComp>,
      engine::ecs::Exc<car::InCarComp>>
      ledMonsters_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, input::InputComp, movement::AgentComp,
                                          AnimControllerComp, movement::NavAgentComp>,
                         engine::ecs::Exc<movement::AgentFollowComp>>
      idleMonsterAgents_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<AnimControllerComp, rag_doll::RagDollComp, rag_doll::ActiveRagDollComp>>
      ragdolls_;
  engine::ecs::EcsFilter<engine::ecs::Inc<player::PlayerComp, AnimControllerComp>> monsters_;
  engine::ecs::EcsPool<AnimatorSpeedLerpComp>* blends_ = nullptr;
  engine::ecs::EcsPool<vulkrag::SizeDataComp>* sizes_ = nullptr;
  engine::ecs::EcsPool<vulkrag::PlayerCollidingWithComp>* collidingWith_ = nullptr;
  engine::ecs::EcsPool<movement::BlockMovementComp>* blocks_ = nullptr;
  engine::ecs::EcsPool<npc::PanicActivatedComp>* panicStarts_ = nullptr;
  engine::ecs::EcsPool<death::DeadComp>* dead_ = nullptr;
  engine::ecs::EcsPool<common::GameObjectComp>* objects_ = nullptr;
  engine::ecs::EcsPool<movement::NavAgentComp>* navAgents_ = nullptr;
  engine::ecs::EcsPool<movement::NavObstacleComp>* obstacles_ = nullptr;
  engine::ecs::EcsPool<movement::AgentComp>* agents_ = nullptr;
  engine::ecs::EcsPool<shoot::GunHolderComp>* holders_ = nullptr;
  engine::ecs::EcsPool<guns::GunStateComp>* gunStates_ = nullptr;
  engine::ecs::EcsPool<shoot::AttackComp>* attacks_ = nullptr;
  engine::ecs::EcsPool<AnimControllerComp>* gunAnimators_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<tarnwell::player::PlayerService> playerService_;
  engine::ecs::Custom<engine::scene::Time> time_;
};

}  // namespace tarnwell::core::ecs::animation_controller
