/*
 * Creates, replaces and films the player's body. A respawn request counts down, then the old body
 * is marked for destruction, its followers are put on hold, and a new entity is made with a prefab
 * spawn request pointing at it; the waiting followers are handed to that entity. Once a new body
 * matches the camera system's filter, the rig is aimed at it and its damping is switched off
 * briefly so the view jumps instead of gliding. The respawn and camera systems throw on their
 * first run if the event bus is not injected.
 */
#include "gameplay/monster/player_lifecycle_systems.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "gameplay/camera/camera_rig.h"

namespace tarnwell::core::ecs::player {

// The first body comes through the same path as later ones: a Resurrect request without delay
// which, with no player to replace, falls through to a spawn point.
void CreatePlayerSystem::Init(engine::ecs::EcsSystems&) {
  respawns_->Add(world_->NewEntity()) = {RespawnType::Resurrect, 0.0f};
  newStates_->Add(world_->NewEntity()).All = true;
}

void RespawnPlayerSystem::Run(engine::ecs::EcsSystems&) {
  if (!eventBus_) throw std::logic_error("RespawnPlayerSystem needs the EventBus injected");
  const float dt = common::FrameDeltaTime(time_, "RespawnPlayerSystem");
  auto& requests = requests_.Pool<RespawnPlayerComp>();
  for (int request : requests_.Entities()) {
    if (!requests.Has(request)) continue;
    RespawnPlayerComp& r = requests.Get(request);
    r.Delay -= dt;
    // A delay of 0.03 s at 0.02 s a frame waits one run at 0.01 and is served in the next at
    // -0.01.
    if (r.Delay > 0.0f) continue;
    // A request that could not be served stays in the pool with its delay used up, so it is tried
    // again on every run.
    if (Serve(request)) requests.Del(request);
  }
}

// Resurrect replaces the first player found, at its own place. Death retires every player and then
// uses a spawn point, as does Resurrect when there is no player. Returns true only if a new body
// was requested.
bool RespawnPlayerSystem::Serve(int request) {
  const RespawnType type = requests_.Pool<RespawnPlayerComp>().Get(request).RespawnType;
  auto& objects = players_.Pool<common::GameObjectComp>();
  for (int player : players_.Entities()) {
    Retire(player);
    if (type != RespawnType::Resurrect) continue;
    const engine::scene::Transform* body = objects.Get(player).Transform.Get();
    // glm takes w first, so the fallback is the identity rotation.
    const glm::quat rotation = body ? body->Rotation() : glm::quat(1, 0, 0, 0);
    glm::vec3 position = body ? body->Position() : glm::vec3(0.0f);
    // A stored position replaces only the position, the rotation still comes from the old body. It
    // is removed after one use so that it cannot affect a later respawn.
    if (resurrectPositions_->Has(player)) {
      position = resurrectPositions_->Get(player).Position;
      resurrectPositions_->Del(player);
    }
    SpawnPlayer(position, rotation);
    return true;
  }
  for (int point : spawnPoints_) {
    const engine::scene::Transform* at =
        spawnPoints_.Pool<common::GameObjectComp>().Get(point).Transform.Get();
    // A point whose transform is gone is passed over in favour of the next.
    if (!at) continue;
    SpawnPlayer(at->Position(), at->Rotation());
    return true;
  }
  return false;  // no spawn point yet: asked again next frame
}

// The body is only marked for destruction here, so Serve can still read its transform afterwards.
// Its followers get a reassign component because the new body has no entity yet; SpawnPlayer gives
// them their new leader.
void RespawnPlayerSystem::Retire(int player) {
  auto& follows = followers_.Pool<movement::AgentFollowComp>();
  auto& reassign = world_->GetPool<movement::AgentPlayerFollowReassignComp>();
  for (int follower : followers_.Entities()) {
    int leader = -1;
    // A packed leader that no longer resolves is not matched, so a follower of some other lost
    // entity is left alone.
    if (follows.Get(follower).FollowEntity.Unpack(world_, leader) && leader == player)
      reassign.Add(follower);
  }
  if (!destroys_->Has(player)) destroys_->Add(player) = common::DestroyComp{};
  for (int attackable : attackables_) CleanTarget(attackable, player);
}

// Called for every attackable, whether the player had targeted it or not: it leaves the player's
// target list, its mark is switched off, and its health bar is told to hide if it has a bar update
// component.
void RespawnPlayerSystem::CleanTarget(int attackable, int player) {
  if (attackTargets_->Has(player)) std::erase(attackTargets_->Get(player).Targets, attackable);
  if (marks_->Has(attackable)) {
    if (auto* mark = marks_->Get(attackable).markObject.Get()) mark->SetActive(false);
  }
  if (hpBars_->Has(attackable) && hpBarUpdates_->Has(attackable))
    hpBarUpdates_->Get(attackable).Hide = true;
}

// Loads the template once and keeps it. After a failure the problem is logged a single time and
// later calls return an empty reference without another attempt, so respawns do not fill the log.
// A missing config is reported like an empty path.
engine::scene::Ref<engine::scene::GameObject> RespawnPlayerSystem::Template() {
  if (template_ || templateReported_) return template_;
  const std::string path = config_ ? config_->PlayerPrefab : std::string();
  std::string problem;
  if (path.empty()) {
    problem = "is not set";
  } else if (auto why = engine::scene::Resources::CheckPath(path)) {
    problem = "is refused: " + *why;
  } else if (!sceneConfig_) {
    problem = "cannot be loaded without the SceneConfig";
  } else {
    template_ = sceneConfig_->GetWorld().GetResources().Load<engine::scene::GameObject>(path);
    if (!template_) problem = "names no template";
  }
  if (!problem.empty()) {
    engine::scene::LogError("RespawnPlayerSystem: GameConfig.PlayerPrefab '" + path + "' " +
                            problem);
    templateReported_ = true;
  }
  return template_;
}

// The body's entity is made at once, while the prefab arrives through a spawn request on a second
// entity. Because ReuseEntity points the spawn at the existing body, the entity packed for the
// followers below is already the final one.
void RespawnPlayerSystem::SpawnPlayer(const glm::vec3& position, const glm::quat& rotation) {
  const int body = world_->NewEntity();
  world_->GetPool<PlayerComp>().Add(body);
  world_->GetPool<common::LookDirectionComp>().Add(body);
  common::SpawnPrefabComp& spawn =
      world_->GetPool<common::SpawnPrefabComp>().Add(world_->NewEntity());
  spawn.Prefab = Template();
  spawn.Position = position;
  spawn.Rotation = rotation;
  spawn.Entity = body;
  spawn.ReuseEntity = true;
  auto& follows = waiting_.Pool<movement::AgentFollowComp>();
  auto& reassign = waiting_.Pool<movement::AgentPlayerFollowReassignComp>();
  const engine::ecs::EcsPackedEntity packed = world_->PackEntity(body);
  for (int follower : waiting_.Entities()) {
    follows.Get(follower).FollowEntity = packed;
    // Removing the component ends the follower's wait; the new leader is set first.
    reassign.Del(follower);
  }
  eventBus_->NewEventSingleton<events::CreatePlayerEvent>();
}

namespace {

// Camera settings held while the live ones are zero; the composer flag tells whether horizontal
// and vertical were really read.
struct Dampings {
  float x = 0, y = 0, z = 0;
  float recentering = 0;
  float horizontal = 0, vertical = 0;
  bool composer = false;
};

// Makes the camera jump to the body: dampings and recentering time are zeroed, then the follow
// dampings return after one frame and the rest after two. The references are taken by value
// because the coroutine outlives the call that started it.
engine::tasks::Task<> HackCameraAsync(engine::scene::Ref<tarnwell::camera::CameraRig> rig,
                                      engine::scene::Ref<engine::camera::VirtualCamera> camera,
                                      engine::scene::Ref<engine::scene::Transform> body) {
  // Checked again after each wait, since the rig, camera or body may be destroyed while the
  // coroutine is suspended.
  auto gone = [&] { return !rig || !camera || !body; };
  if (gone()) co_return;
  camera->SetPreviousStateIsValid(false);
  engine::camera::OrbitalFollow* follow = camera->GetOrbitalFollow();
  if (!follow) co_return;
  Dampings saved;
  if (engine::camera::Composer* composer = camera->GetComposer()) {
    saved.composer = true;
    saved.horizontal = composer->HorizontalDamping;
    saved.vertical = composer->VerticalDamping;
    composer->HorizontalDamping = composer->VerticalDamping = 0.0f;
  }
  auto& recentering = follow->Heading.RecenterToTargetHeading;
  saved.recentering = recentering.RecenteringTime;
  recentering.RecenteringTime = 0.0f;
  follow->Heading.RecenterNow();
  saved.x = follow->XDamping;
  saved.y = follow->YDamping;
  saved.z = follow->ZDamping;
  follow->XDamping = follow->YDamping = follow->ZDamping = 0.0f;
  camera->GetTransform().SetPosition(body->Position());

  co_await engine::tasks::NextFrame();
  // The follow pointer is fetched anew because the one from the previous frame may no longer be
  // valid.
  if (gone() || !(follow = camera->GetOrbitalFollow())) co_return;
  follow->XDamping = saved.x;
  follow->YDamping = saved.y;
  follow->ZDamping = saved.z;

  co_await engine::tasks::NextFrame();
  if (gone() || !(follow = camera->GetOrbitalFollow())) co_return;
  follow->Heading.RecenterToTargetHeading.RecenteringTime = saved.recentering;
  // Written back only if a composer was there at the start; otherwise the saved values are just
  // the zero defaults.
  if (engine::camera::Composer* composer = camera->GetComposer(); composer && saved.composer) {
    composer->HorizontalDamping = saved.horizontal;
    composer->VerticalDamping = saved.vertical;
  }
}

}  // namespace

void SetPlayerCameraSystem::HackCamera(
    const engine::scene::Ref<tarnwell::camera::CameraRig>& rig,
    const engine::scene::Ref<engine::camera::VirtualCamera>& camera,
    const common::GameObjectComp& body) {
  // The task runs on by itself; the caller does not wait for the dampings to return.
  HackCameraAsync(rig, camera, body.Transform).Forget();
}

void SetPlayerCameraSystem::FinishsCameraDampings(
    const engine::scene::Ref<engine::camera::VirtualCamera>& camera,
    const common::GameObjectComp& body) {
  HackCamera(engine::scene::Ref<tarnwell::camera::CameraRig>(rig_.Value), camera, body);
}

// New bodies are handled before the events, so a game over in the same run still ends with the
// wasted camera at priority 100 rather than 0.
void SetPlayerCameraSystem::Run(engine::ecs::EcsSystems&) {
  if (!rig_) throw std::logic_error("SetPlayerCameraSystem needs the CameraRig injected");
  if (!eventBus_) throw std::logic_error("SetPlayerCameraSystem needs the EventBus injected");
  tarnwell::camera::CameraRig& rig = *rig_;
  auto& objects = newBodies_.Pool<common::GameObjectComp>();
  auto& ragdolls = newBodies_.Pool<rag_doll::RagDollComp>();
  for (int body : newBodies_.Entities()) {
    const common::GameObjectComp object = objects.Get(body);
    HackCamera(engine::scene::Ref<tarnwell::camera::CameraRig>(&rig), rig.PlayerCamera, object);
    rig.SetPlayerTarget(object.Transform, ragdolls.Get(body).Root);
    if (rig.RagDollCamera) rig.RagDollCamera->SetPriority(0);
    if (rig.WastedCamera) rig.WastedCamera->SetPriority(0);
    hasCamera_->Add(body);
  }
  if (eventBus_->HasEventSingleton<events::GameOverEvent>() && rig.WastedCamera)
    rig.WastedCamera->SetPriority(100);
  if (eventBus_->HasEventSingleton<events::CutsceneEndEvent>()) {
    for (int body : bodies_.Entities()) {
      // A body's entity exists before its prefab is spawned onto it, so it may have no object to
      // aim at yet.
      if (objects.Has(body)) FinishsCameraDampings(rig.PlayerCamera, objects.Get(body));
    }
  }
}

}  // namespace tarnwell::core::ecs::player
