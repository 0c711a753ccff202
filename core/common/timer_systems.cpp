/*
 * Both systems subtract the frame's delta from a countdown held per entity. At zero or below, one
 * removes the countdown component itself, while the other adds a DestroyComp and leaves the
 * countdown in place.
 */
#include "core/common/timer_systems.h"

#include "core/common/frame_time.h"

namespace tarnwell::core::ecs::common {

void SleepSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = FrameDeltaTime(time_, "SleepSystem");
  auto& sleeps = filter_.Pool<SleepComp>();
  for (int entity : filter_) {
    SleepComp& sleep = sleeps.Get(entity);
    sleep.Time -= dt;
    if (sleep.Time <= 0.0f) sleeps.Del(entity);
  }
}

void LifetimeSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = FrameDeltaTime(time_, "LifetimeSystem");
  auto& lifetimes = filter_.Pool<lifetime::LifetimeComp>();
  for (int entity : filter_) {
    lifetime::LifetimeComp& life = lifetimes.Get(entity);
    life.lifetime -= dt;
    // The filter excludes DestroyComp, so an entity already marked is not picked up and marked
    // again on later runs.
    if (life.lifetime <= 0.0f) destroys_->Add(entity);
  }
}

}  // namespace tarnwell::core::ecs::common
