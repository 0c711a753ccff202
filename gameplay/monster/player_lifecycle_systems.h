#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/combat/battle_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/items/new_state_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/movement/agent_components.h"
#include "presentation/input/input_components.h"

namespace engine::camera {
class VirtualCamera;
}
namespace engine::scene {
class GameObject;
}

namespace tarnwell::core::ecs::player {

// At the runner's start: asks for the first body and for the items' new-state update.
class CreatePlayerSystem final : public engine::ecs::IEcsInitSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override { in.Fill(world_, respawns_, newStates_); }
  void Init(engine::ecs::EcsSystems& systems) override;

 private:
  engine::ecs::EcsWorld* world_ = nullptr;
  engine::ecs::EcsPool<RespawnPlayerComp>* respawns_ = nullptr;
  engine::ecs::EcsPool<items::new_state::UpdateItemsNewStateComp>* newStates_ = nullptr;
};

// Serves body requests once their delay is over: retires every live body (its followers wait for
// the new one, targets on it are cleared), then spawns the template of GameConfig.PlayerPrefab
// where the old body lay (Resurrect) or at the first spawn point. Without a spawn point the
// request waits.
class RespawnPlayerSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(world_, players_, requests_, followers_, waiting_, spawnPoints_, attackables_,
            resurrectPositions_, attackTargets_, marks_, hpBars_, hpBarUpdates_, destroys_, config_,
            sceneConfig_, eventBus_, time_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

 private:
  using Players = engine::ecs::EcsFilter<engine::ecs::Inc<PlayerComp, common::GameObjectComp>,
                                         engine::ecs::Exc<common::DestroyComp>>;

  // True when a body was spawned for the request.
  bool Serve(int request);
  void Retire(int player);
  void SpawnPlayer(const glm::vec3& position, const glm::quat& rotation);
  void CleanTarget(int attackable, int player);
  engine::scene::Ref<engine::scene::GameObject> Template();

  engine::ecs::EcsWorld* world_ = nullptr;
  Players players_;
  engine::ecs::EcsFilter<engine::ecs::Inc<RespawnPlayerComp>> requests_;
  engine::ecs::EcsFilter<engine::ecs::Inc<movement::AgentFollowComp>,
                         engine::ecs::Exc<movement::AgentPlayerFollowReassignComp>>
      followers_;
  engine::ecs::EcsFilter<
      engine::ecs::Inc<movement::AgentFollowComp, movement::AgentPlayerFollowReassignComp>>
      waiting_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PlayerSpawnPointComp, common::GameObjectComp>>
      spawnPoints_;
  engine::ecs::EcsFilter<engine::ecs::Inc<shoot::AttackableComp>> attackables_;
  engine::ecs::EcsPool<ResurrectPosition>* resurrectPositions_ = nullptr;
  engine::ecs::EcsPool<shoot::AttackTargetsComp>* attackTargets_ = nullptr;
  engine::ecs::EcsPool<battle::TargetMarkComp>* marks_ = nullptr;
  engine::ecs::EcsPool<health::health_bar::HpBarComp>* hpBars_ = nullptr;
  engine::ecs::EcsPool<health::health_bar::HpBarUpdateComp>* hpBarUpdates_ = nullptr;
  engine::ecs::EcsPool<common::DestroyComp>* destroys_ = nullptr;
  engine::ecs::Custom<configs::GameConfig> config_;
  engine::ecs::Custom<configs::SceneConfig> sceneConfig_;
  engine::ecs::Custom<EventBus> eventBus_;
  engine::ecs::Custom<engine::scene::Time> time_;
  engine::scene::Ref<engine::scene::GameObject> template_;
  bool templateReported_ = false;
};

// Binds the rig's cameras to each new body (snapping the player camera onto it), shows the
// wasted camera while the game is over and snaps the camera again after a cutscene.
class SetPlayerCameraSystem final : public engine::ecs::IEcsRunSystem {
 public:
  void Inject(engine::ecs::EcsInjector& in) override {
    in.Fill(newBodies_, bodies_, hasCamera_, rig_, eventBus_);
  }
  void Run(engine::ecs::EcsSystems& systems) override;

  // Snaps the camera onto the body without a damped swing; the dampings come back over the next
  // two frames. Ends quietly once the rig, the camera or the body is gone.
  static void HackCamera(const engine::scene::Ref<tarnwell::camera::CameraRig>& rig,
                         const engine::scene::Ref<engine::camera::VirtualCamera>& camera,
                         const common::GameObjectComp& body);

 private:
  void FinishsCameraDampings(const engine::scene::Ref<engine::camera::VirtualCamera>& camera,
                             const common::GameObjectComp& body);

  engine::ecs::EcsFilter<
      engine::ecs::Inc<PlayerComp, common::GameObjectComp, rag_doll::RagDollComp>,
      engine::ecs::Exc<common::HasCameraComp>>
      newBodies_;
  engine::ecs::EcsFilter<engine::ecs::Inc<PlayerComp, common::HasCameraComp, input::InputComp>>
      bodies_;
  engine::ecs::EcsPool<common::HasCameraComp>* hasCamera_ = nullptr;
  engine::ecs::Custom<tarnwell::camera::CameraRig> rig_;
  engine::ecs::Custom<EventBus> eventBus_;
};

}  // namespace tarnwell::core::ecs::player
