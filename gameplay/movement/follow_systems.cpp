/*
 * Three systems turn following someone into the AgentComp target that the movement systems carry
 * out. One resolves a leader given as a scene object into an entity. AgentFollowSystem steers
 * toward that leader, notices when the distance stops changing, and takes the follower into and
 * out of the leader's car; timers and stop requests end the following. PlayerFollowSystem aims at
 * a point offset from the player and refreshes it at intervals.
 */
#include "gameplay/movement/follow_systems.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "core/mono_links/mono_entity.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::movement {

void AgentFollowTargetMonoEntitySystem::Run(engine::ecs::EcsSystems&) {
  auto& follows = filter_.Pool<AgentFollowComp>();
  auto& targets = filter_.Pool<AgentFollowTargetMonoEntityComp>();
  for (int entity : filter_) {
    const mono_links::MonoEntity* leader = targets.Get(entity).MonoEntity.Get();
    if (!leader) {
      targets.Del(entity);
      continue;
    }
    // A leader that is not ready yet leaves the request in place, and it is tried again in the
    // next run.
    if (!leader->Made() || !leader->Alive() || !world_->IsEntityAlive(leader->Entity())) continue;
    follows.Get(entity).FollowEntity = world_->PackEntity(leader->Entity());
    targets.Del(entity);
  }
}

void AgentFollowSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "AgentFollowSystem");
  CountTimers(dt);
  for (int follower : followers_) Follow(follower, dt);
  for (int follower : stops_) {
    // ExitCar reads AgentFollowComp to restore the stop distance, so it comes before the removal.
    ExitCar(follower);
    stops_.Pool<AgentFollowComp>().Del(follower);
  }
}

void AgentFollowSystem::CountTimers(float dt) {
  auto& timers = timers_.Pool<FollowTimerComp>();
  auto& stops = world_->GetPool<AgentStopFollowComp>();
  for (int entity : timers_) {
    float& time = timers.Get(entity).Time;
    time -= dt;
    if (time > 0.0f) continue;
    timers.Del(entity);
    stops.Add(entity);
  }
}

void AgentFollowSystem::Follow(int follower, float dt) {
  AgentFollowComp& follow = followers_.Pool<AgentFollowComp>().Get(follower);
  AgentComp& agent = followers_.Pool<AgentComp>().Get(follower);
  int leader = -1;
  const engine::scene::Transform* leaderBody = nullptr;
  if (follow.FollowEntity.Unpack(world_, leader) && objects_->Has(leader)) {
    leaderBody = objects_->Get(leader).Transform.Get();
  }
  const engine::scene::Transform* body = objects_->Get(follower).Transform.Get();
  if (!leaderBody || !body) {
    // The huge value makes the next comparison read as movement, so the stuck timer starts afresh
    // once the leader is back.
    follow.LastFollowDistanceSqr = std::numeric_limits<float>::max();
    return;
  }
  agent.speed = follow.FollowSpeed;
  agent.stopDistance = follow.StopDistance;
  agent.targetPoint = leaderBody->Position();
  const glm::vec3 d = agent.targetPoint - body->Position();
  const float h = glm::dot(d, d);
  const float g = follow.LastFollowDistanceSqr;
  follow.LastFollowDistanceSqr = h;
  agent.hasTarget = h >= follow.StopDistance * follow.StopDistance;
  // With stop 2 and follow 10, a leader 5 away is chased (25 lies between 4 and 100), while at 1
  // or 12 there is no target. A follow distance not above the stop distance means no upper limit.
  if (follow.FollowDistance > follow.StopDistance) {
    agent.hasTarget = agent.hasTarget && h <= follow.FollowDistance * follow.FollowDistance;
  }
  // Squared distances are compared, so the same step counts for more when far away: going from 5
  // to 4.9 changes 0.99, from 2 to 1.9 only 0.39.
  if (std::abs(g - h) < kStuckThreshold) {
    follow.StuckTimer -= dt;
  } else {
    follow.StuckTimer = kStuckTime;
  }

  const bool leaderInCar = inCar_->Has(leader);
  if (leaderInCar && !inCar_->Has(follower)) {
    const int car = inCar_->Get(leader).CarEntity;
    if (MayBoard(follow, car)) {
      agent.stopDistance = 0.0f;
      // hasTarget goes off inside StopDistance, so the boarding radius is at least that; otherwise
      // the follower could halt before reaching it.
      const float board = std::max(follow.StopDistance, kBoardDistance);
      if ((follow.StuckTimer <= 0.0f && h < kStuckBoardDistance * kStuckBoardDistance) ||
          h < board * board) {
        Board(follower, car);
      }
    }
  }
  if (!inCar_->Has(follower)) return;
  const int car = inCar_->Get(follower).CarEntity;
  // A car that is gone, or whose entity now holds something else, counts as destroyed.
  const bool carGone = !world_->IsEntityAlive(car) || !carRecords_->Has(car) || dead_->Has(car);
  if (carGone || (!leaderInCar && !follow.LockInCar)) ExitCar(follower);
}

bool AgentFollowSystem::MayBoard(const AgentFollowComp& follow, int car) {
  if (!world_->IsEntityAlive(car) || !objects_->Has(car) || !objects_->Get(car).Transform) {
    return false;
  }
  if (follow.RequreCarReferenceId.empty()) return true;
  auto& ids = cars_.Pool<common::ReferenceIdComp>();
  for (int candidate : cars_) {
    if (candidate == car && ids.Get(candidate).Id == follow.RequreCarReferenceId) return true;
  }
  return false;
}

void AgentFollowSystem::Board(int follower, int car) {
  inCar_->Add(follower).CarEntity = car;
  const common::GameObjectComp& object = objects_->Get(follower);
  if (object.GameObject) object.GameObject->SetActive(false);
  if (engine::scene::Transform* t = object.Transform.Get()) {
    t->SetParent(objects_->Get(car).Transform);
    t->SetLocalPosition(glm::vec3(0.0f));
  }
  // While BlockMovementComp is present, AgentMoveSystem's moving filters leave the follower out;
  // ExitCar removes it.
  BlockMovementComp& block =
      blocks_->Has(follower) ? blocks_->Get(follower) : blocks_->Add(follower);
  block.Delete = false;
  block.Delay = std::numeric_limits<float>::max();
}

void AgentFollowSystem::ExitCar(int follower) {
  if (!inCar_->Has(follower)) return;
  const int car = inCar_->Get(follower).CarEntity;
  const common::GameObjectComp& object = objects_->Get(follower);
  if (engine::scene::Transform* t = object.Transform.Get()) {
    t->SetParent(nullptr);
    // Out of a car that no longer exists the rider stays where it is.
    if (world_->IsEntityAlive(car) && carRecords_->Has(car) && objects_->Has(car)) {
      if (const auto* carBody = objects_->Get(car).Transform.Get()) {
        // The offset is along the world x axis, whatever way the car faces: a car at (10, 0, 4)
        // puts the rider at (11, 0, 4).
        t->SetPosition(carBody->Position() + glm::vec3(1.0f, 0.0f, 0.0f));
      }
    }
  }
  if (object.GameObject) object.GameObject->SetActive(true);
  inCar_->Del(follower);
  if (blocks_->Has(follower)) blocks_->Del(follower);
  auto& agents = world_->GetPool<AgentComp>();
  auto& follows = world_->GetPool<AgentFollowComp>();
  if (agents.Has(follower) && follows.Has(follower)) {
    // Follow sets 0 for boarding; once AgentFollowComp is removed it no longer resets the value,
    // so it is restored here.
    agents.Get(follower).stopDistance = follows.Get(follower).StopDistance;
  }
}

void PlayerFollowSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "PlayerFollowSystem");
  auto& follows = followers_.Pool<PlayerFollowComp>();
  auto& agents = followers_.Pool<AgentComp>();
  const engine::scene::Transform* player = nullptr;
  int first = -1;
  if (players_.TryGetFirst(first))
    player = players_.Pool<common::GameObjectComp>().Get(first).Transform.Get();
  for (int entity : followers_) {
    PlayerFollowComp& follow = follows.Get(entity);
    if (follow.PositionUpdateCooldown > 0.0f) {
      // The run that takes the cooldown to 0 or below still skips; the target is refreshed on the
      // one after it.
      follow.PositionUpdateCooldown -= dt;
      continue;
    }
    // With no player the cooldown is not restarted, so the target is set in the first run that
    // finds one.
    if (!player) continue;
    AgentComp& agent = agents.Get(entity);
    agent.hasTarget = true;
    agent.targetPoint = player->TransformPoint(follow.Offset);
    follow.PositionUpdateCooldown = kUpdateCooldown;
  }
}

}  // namespace tarnwell::core::ecs::movement
