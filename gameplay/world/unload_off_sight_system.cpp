/*
 * Turns two events into UnloadComp requests: a dropped car leaving an off-sight trigger, and a
 * marked actor standing beyond the edge of the view. Nothing is unloaded here. Trigger exits come
 * first because they need no camera, so they are served even when the view test has to be skipped.
 */
#include "gameplay/world/unload_off_sight_system.h"

#include "core/physics/ecs_physics_extensions.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/world/spawn_components.h"

namespace tarnwell::core::ecs::optimization {

void OffSightSystem::Run(engine::ecs::EcsSystems&) {
  TriggerExits();
  const engine::render::Camera* camera = viewport_.Camera(rig_);
  if (!camera) return;
  auto& objects = marked_.Pool<common::GameObjectComp>();
  auto& marks = marked_.Pool<UnloadOffSightComp>();
  auto& unloads = world_->GetPool<UnloadComp>();
  for (int entity : marked_) {
    const auto& transform = objects.Get(entity).Transform;
    if (!transform) continue;
    if (!RigViewport::Outside(RigViewport::Point(*camera, transform->Position()), kViewMargin)) {
      continue;
    }
    unloads.Add(entity);
    // The mark is used up by the request. Actors that already carry UnloadComp are not in marked_,
    // which is why the Add above has no check.
    marks.Del(entity);
  }
}

void OffSightSystem::TriggerExits() {
  auto& exits = exits_.Pool<physics::events::OnTriggerExitEvent>();
  auto& triggers = world_->GetPool<OffSightTriggerComp>();
  auto& dropped = world_->GetPool<car::DroppedCarComp>();
  auto& kept = world_->GetPool<spawn::KeepLoadedComp>();
  auto& unloads = world_->GetPool<UnloadComp>();
  for (int e : exits_) {
    const auto& exit = exits.Get(e);
    if (!physics::EcsPhysicsExtensions::IsValid(exit)) continue;
    if (!triggers.Has(exit.SenderMonoEntity->Entity())) continue;
    const int leaving = exit.ColliderMonoEntity->Entity();
    // Several exit events may name the same car, for instance from two colliders, so the pool is
    // checked before adding.
    if (dropped.Has(leaving) && !kept.Has(leaving) && !unloads.Has(leaving)) unloads.Add(leaving);
  }
}

}  // namespace tarnwell::core::ecs::optimization
