/*
 * Works by adding components: a spawn is a SpawnPrefabComp and a despawn a DestroyComp.
 * RunSpawners picks a template through Choose and GetPrefab and counts pool misses with
 * CountNewObject, while SpawnPassengers hands each car's request to LetOut. Spawners and
 * despawning both measure from PlayerPosition and do nothing without a player; letting passengers
 * out needs none. The three totals keep growing, whereas claimed_ is emptied at the start of each
 * spawner pass.
 */
#include "gameplay/world/spawn_npc_system.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/config/game_config.h"
#include "core/mono_links/mono_entity.h"
#include "core/pooling/pooling_system.h"
#include "engine/scene/log.h"
#include "engine/scene/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/monster/ragdoll_components.h"
#include "gameplay/npc/panic_components.h"
#include "gameplay/vehicles/car_theft_components.h"

namespace tarnwell::core::ecs::spawn {

namespace {

using engine::scene::GameObject;
using engine::scene::Ref;

// Where the first passenger stands, in the car's frame: to its left and ahead of its centre.
constexpr glm::vec3 kPassengerOffset{-1.25f, 0.0f, 1.25f};
constexpr float kSpawnerRest = 1.0f;  // seconds between two spawns of one spawner

const engine::scene::Transform* TransformOf(const common::GameObjectComp& object) {
  return object.Transform.Get();
}

}  // namespace

// Walks the list, taking each weight off r until it reaches zero or less. With weights 2, 3 and 5,
// r = 4 becomes 2 and then -1, so the second entry is chosen; it owns the values 3 to 5. A zero
// weight is not chosen for r of 1 or more, and an r above the total finds nothing.
Ref<GameObject> SpawnNpcSystem::GetPrefab(const SpawnerData& data, int r) {
  for (const PrefabData& entry : data.Prefabs) {
    r -= entry.Weight;
    if (r <= 0) return entry.Prefab;
  }
  return {};
}

engine::scene::Random& SpawnNpcSystem::GetRandom() {
  // Checked at the draw, so a missing scene world shows itself only when a template has to be
  // picked.
  if (!scene_) throw std::logic_error("SpawnNpcSystem needs the scene world injected");
  return scene_->GetRandom();
}

bool SpawnNpcSystem::PlayerPosition(glm::vec3& position) const {
  int player = -1;
  if (!players_.TryGetFirst(player)) return false;
  const engine::scene::Transform* t = TransformOf(players_.Get<common::GameObjectComp>(player));
  // A player whose object has no transform counts as no player.
  if (!t) return false;
  position = t->Position();
  return true;
}

void SpawnNpcSystem::Run(engine::ecs::EcsSystems&) {
  if (!config_) throw std::logic_error("SpawnNpcSystem needs the GameConfig injected");
  RunSpawners();
  Despawn();
  SpawnPassengers();
}

void SpawnNpcSystem::RunSpawners() {
  // Claims matter only while this frame's requests are waiting to be served, so the last frame's
  // are dropped.
  claimed_.clear();
  const int living = living_.GetEntitiesCount();
  const float nearSq = config_->DisableSpawnerDistance * config_->DisableSpawnerDistance;
  const float farSq = config_->EnableSpawnerDistance * config_->EnableSpawnerDistance;
  auto& objects = world_->GetPool<common::GameObjectComp>();
  auto& sleeps = world_->GetPool<common::SleepComp>();
  auto& requests = world_->GetPool<common::SpawnPrefabComp>();
  auto& data = spawners_.Pool<SpawnerComp>();
  for (int spawner : spawners_.Entities()) {
    glm::vec3 center;
    if (!PlayerPosition(center)) return;
    const SpawnerData& spawnerData = data.Get(spawner).SpawnerData;
    // The population counted before this frame's spawns ends the pass at the first full spawner.
    if (living >= spawnerData.NpcCountLimit) return;
    const engine::scene::Transform* at = TransformOf(objects.Get(spawner));
    if (!at) continue;
    const glm::vec3 d = at->Position() - center;
    const float dSq = glm::dot(d, d);
    // Squared distances avoid a square root, and both limits are exclusive. With limits of 30 and
    // 60, a spawner 45 away gives 2025, which lies between 900 and 3600.
    if (!(nearSq < dSq && dSq < farSq)) continue;
    const Ref<GameObject> prefab = Choose(spawner, spawnerData);
    // A spawner without a usable template is not put to rest, so it is examined again each frame
    // it is in the ring.
    if (!prefab) continue;
    const int entity = world_->NewEntity();
    common::SpawnPrefabComp& request = requests.Add(entity);
    request.Prefab = prefab;
    request.Position = at->Position();
    // The request sits on the very entity it names for reuse, so one new entity serves as both
    // request and pedestrian.
    request.Entity = entity;
    request.ReuseEntity = true;
    request.UsePooling = true;
    // spawners_ excludes SleepComp, so the spawner is skipped until that component has been
    // removed.
    sleeps.Add(spawner).Time = kSpawnerRest;
    ++spawned_;
    CountNewObject(*prefab);
  }
}

// The whole list is checked before anything is drawn, so one bad entry stops the spawner even if
// the others are usable. The loop ends at the first problem, which is the one logged.
Ref<GameObject> SpawnNpcSystem::Choose(int spawner, const SpawnerData& data) {
  long long total = 0;
  std::string problem;
  for (std::size_t i = 0; i < data.Prefabs.size() && problem.empty(); ++i) {
    const PrefabData& entry = data.Prefabs[i];
    if (entry.Weight < 0) {
      problem = "a negative weight (" + std::to_string(entry.Weight) + ") at Prefabs[" +
                std::to_string(i) + "]";
    } else if (!entry.Prefab) {
      problem = "no template at Prefabs[" + std::to_string(i) + "]";
    }
    total += entry.Weight;
  }
  if (problem.empty() && data.Prefabs.empty()) problem = "no templates";
  if (problem.empty() && total == 0) problem = "weights summing to 0";
  if (problem.empty()) {
    // The + 1 lets the draw reach the total: weights 2 and 3 give r from 1 to 5.
    return GetPrefab(data, GetRandom().Range(1, static_cast<int>(total) + 1));
  }
  const GameObject* object =
      world_->GetPool<common::GameObjectComp>().Get(spawner).GameObject.Get();
  // insert reports true only for an id not yet in the set, which limits the log to one line per
  // spawner object.
  if (object && reported_.insert(object->GetInstanceID()).second) {
    engine::scene::LogError("Spawner '" + object->Path() + "' spawns nothing: it has " + problem);
  }
  return {};
}

void SpawnNpcSystem::CountNewObject(const GameObject& prefab) {
  const auto mono = prefab.GetComponent<mono_links::MonoEntity>();
  if (!mono) return;
  const int key = mono->GetInstanceID();
  const long long idle = static_cast<long long>(pooling::PoolingSystem::IdleCount(key));
  // With 2 idle objects, the first two requests for a template this frame are covered and the
  // third counts as new. Without the claims, each would be compared with the same idle count and
  // none would.
  if (++claimed_[key] > idle) ++newObjects_;
}

void SpawnNpcSystem::Despawn() {
  glm::vec3 center;
  if (!PlayerPosition(center)) return;
  auto& objects = world_->GetPool<common::GameObjectComp>();
  const float farSq = config_->DespawnDistance * config_->DespawnDistance;
  auto& destroys = world_->GetPool<common::DestroyComp>();
  for (int entity : candidates_.Entities()) {
    const engine::scene::Transform* at = TransformOf(objects.Get(entity));
    if (!at) continue;
    const glm::vec3 d = at->Position() - center;
    if (glm::dot(d, d) > farSq) {
      // candidates_ excludes DestroyComp, so a pedestrian already marked is not marked or counted
      // again.
      destroys.Add(entity);
      ++despawned_;
    }
  }
}

void SpawnNpcSystem::SpawnPassengers() {
  auto& requests = passengers_.Pool<SpawnPassengersComp>();
  for (int car : passengers_.Entities()) {
    const SpawnPassengersComp request = requests.Get(car);
    LetOut(car, request);
    // Removed even when LetOut did nothing, so a request is handled once.
    requests.Del(car);
  }
}

void SpawnNpcSystem::LetOut(int car, const SpawnPassengersComp& request) {
  auto& all = world_->GetPool<car::passengers::CarPassengersComp>();
  if (!all.Has(car)) return;
  car::passengers::CarPassengersComp& passengers = all.Get(car);
  // The flag makes later requests for the same car do nothing; a car with no passengers is marked
  // as well.
  if (passengers.spawned || passengers.count <= 0) {
    passengers.spawned = true;
    return;
  }
  glm::vec3 position(0.0f);
  // The identity rotation and the origin stand in when the car has no object or transform.
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  auto& objects = world_->GetPool<common::GameObjectComp>();
  if (objects.Has(car)) {
    if (const engine::scene::Transform* t = TransformOf(objects.Get(car))) {
      position = t->Position();
      rotation = t->Rotation();
    }
  }
  const float ragdollTime = config_->NpcRagDollTime;
  for (int i = 0; i < passengers.count; ++i) {
    if (passengers.prefabs.empty()) {
      engine::scene::LogError("Passengers prefab array is empty");
      continue;
    }
    const int pick = GetRandom().Range(0, static_cast<int>(passengers.prefabs.size()));
    const Ref<GameObject> prefab = passengers.prefabs[static_cast<std::size_t>(pick)];
    if (!prefab) {
      engine::scene::LogError("Passenger prefab is null");
      continue;
    }
    const int passenger = world_->NewEntity();
    world_->GetPool<common::SleepComp>().Add(passenger).Time = 0.0f;
    if (request.AddPanic) world_->GetPool<npc::AddPanicComp>().Add(passenger);
    if (request.AddRagDoll) {
      world_->GetPool<rag_doll::ActiveRagDollComp>().Add(passenger).Time = ragdollTime;
    }
    if (request.DisableShootingTime > 0.0f) {
      world_->GetPool<shoot::DisableAttackComp>().Add(passenger).Time = request.DisableShootingTime;
    }
    // Each passenger stands a quarter turn about the vertical from the one before. For an
    // unrotated car the offset (-1.25, 0, 1.25) becomes (1.25, 0, 1.25) for the second, and the
    // fifth shares the first one's place.
    const glm::quat turn =
        glm::angleAxis(glm::radians(90.0f * static_cast<float>(i)), glm::vec3(0.0f, 1.0f, 0.0f));
    // The request goes on an entity of its own and names the passenger, which already carries its
    // panic, ragdoll and attack components.
    common::SpawnPrefabComp& spawn =
        world_->GetPool<common::SpawnPrefabComp>().Add(world_->NewEntity());
    spawn.Prefab = prefab;
    spawn.Entity = passenger;
    spawn.ReuseEntity = true;
    spawn.UsePooling = false;
    spawn.Position = position + turn * (rotation * kPassengerOffset);
  }
  // Set after the loop whatever came of it, so passengers skipped for a missing template are not
  // tried again.
  passengers.spawned = true;
}

}  // namespace tarnwell::core::ecs::spawn
