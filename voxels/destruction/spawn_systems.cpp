/*
 * Turns voxel loss and trigger contacts into spawn requests and into changes of a body's kinematic
 * state. The two spawning systems instantiate nothing themselves: they put a request component on
 * a new entity. The third keeps a count of overlapping wake-up zones on each destructible and
 * switches its body when the count leaves or reaches zero. Both trigger systems read contact
 * events and drop those with an invalid or dead side.
 */
#include "voxels/destruction/spawn_systems.h"

#include "core/mono_links/mono_entity.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/physics/rigidbody.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {

namespace {

// Each request gets an entity of its own, so several in one frame do not overwrite each other.
void RequestSpawn(engine::ecs::EcsWorld& world,
                  const engine::scene::Ref<engine::scene::GameObject>& prefab,
                  const glm::vec3& position) {
  auto& spawn = world.GetPool<common::SpawnPrefabComp>().Add(world.NewEntity());
  spawn.Prefab = prefab;
  spawn.Position = position;
}

}  // namespace

void SpawnOnDestructionSystem::Run(engine::ecs::EcsSystems&) {
  auto& fractures = filter_.Pool<FractureComp>();
  auto& spawns = filter_.Pool<SpawnOnDestructionComp>();
  for (int entity : filter_) {
    SpawnOnDestructionComp& spawn = spawns.Get(entity);
    auto* object = fractures.Get(entity).FractureObject.Get();
    // An initial count of 0 would divide by zero. Such an object is not marked, so it is looked at
    // again in the next frame.
    if (spawn.spawned || !object || object->InitialVoxelsCount() <= 0) continue;
    const float standing = static_cast<float>(object->VoxelsCount()) /
                           static_cast<float>(object->InitialVoxelsCount());
    // Equality spawns too: with a threshold of 0.25, 30 voxels left of 120 give 0.25 and pass.
    if (spawn.threshold < standing) continue;
    const glm::vec3 position = spawn.transform ? spawn.transform->Position() : glm::vec3(0.0f);
    RequestSpawn(*world_, spawn.prefab, position);
    // The component stays on the entity, so without this mark the spawn would repeat in every
    // frame below the threshold.
    spawn.spawned = true;
  }
}

void SpawnOnTriggerSystem::Run(engine::ecs::EcsSystems&) {
  auto& enters = enters_.Pool<physics::events::OnTriggerEnterEvent>();
  auto& destroys = world_->GetPool<common::DestroyComp>();
  auto& triggers = world_->GetPool<SpawnOnTriggerComp>();
  auto& players = world_->GetPool<player::PlayerComp>();
  auto& objects = world_->GetPool<common::GameObjectComp>();
  for (int entity : enters_) {
    const auto& event = enters.Get(entity);
    if (!physics::EcsPhysicsExtensions::IsValid(event)) continue;
    const int sender = event.SenderMonoEntity->Entity();
    const int other = event.ColliderMonoEntity->Entity();
    if (!world_->IsEntityAlive(sender) || !world_->IsEntityAlive(other)) continue;
    // The DestroyComp test also limits a trigger to one spawn: a second player contact in the same
    // frame finds the mark added below.
    if (destroys.Has(sender) || !triggers.Has(sender) || !players.Has(other)) continue;
    const auto* transform = objects.Has(sender) ? objects.Get(sender).Transform.Get() : nullptr;
    RequestSpawn(*world_, triggers.Get(sender).prefab,
                 transform ? transform->Position() : glm::vec3(0.0f));
    destroys.Add(sender);
  }
}

// `entity` may be written even when the result is null, so callers use it only after a non-null
// result.
engine::physics::Rigidbody* PhysicsTriggerSystem::Body(
    const physics::events::TriggerEventRecord& event, int& entity) {
  if (!physics::EcsPhysicsExtensions::IsValid(event)) return nullptr;
  const int sender = event.SenderMonoEntity->Entity();
  entity = event.ColliderMonoEntity->Entity();
  if (!world_->IsEntityAlive(sender) || !world_->IsEntityAlive(entity)) return nullptr;
  if (!world_->GetPool<PhysicsTriggerComp>().Has(sender)) return nullptr;
  if (!world_->GetPool<DestructibleComp>().Has(entity)) return nullptr;
  auto& objects = world_->GetPool<common::GameObjectComp>();
  if (!objects.Has(entity)) return nullptr;
  auto* go = objects.Get(entity).GameObject.Get();
  return go ? go->GetComponent<engine::physics::Rigidbody>().Get() : nullptr;
}

// Entries are counted before exits. A body that passes from one zone into another within a frame
// goes 1, 2, 1 and stays dynamic; the other order would reach 0 and make it kinematic in between.
void PhysicsTriggerSystem::Run(engine::ecs::EcsSystems&) {
  auto& counters = world_->GetPool<PhysicsCounterComp>();
  auto& enters = enters_.Pool<physics::events::OnTriggerEnterEvent>();
  for (int event : enters_) {
    int entity = -1;
    auto* body = Body(enters.Get(event), entity);
    if (!body) continue;
    auto& counter = counters.Has(entity) ? counters.Get(entity) : counters.Add(entity);
    ++counter.Count;
    if (body->IsKinematic()) body->SetKinematic(false);
  }
  auto& exits = exits_.Pool<physics::events::OnTriggerExitEvent>();
  for (int event : exits_) {
    int entity = -1;
    auto* body = Body(exits.Get(event), entity);
    if (!body || !counters.Has(entity)) continue;
    // The decrement comes first in the condition, so the exit is counted whatever state the body
    // is in.
    if (--counters.Get(entity).Count <= 0 && !body->IsKinematic()) body->SetKinematic(true);
  }
}

}  // namespace tarnwell::core::ecs::destruction
