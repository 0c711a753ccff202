/*
 * Times how long police units have been out of view and requests their unloading at the limit.
 * Watch first starts or drops the timers, then Run advances those that remain.
 */
#include "gameplay/world/unload_out_camera_system.h"

#include "core/common/frame_time.h"

namespace tarnwell::core::ecs::optimization {

void UnloadOutCameraSystem::Run(engine::ecs::EcsSystems&) {
  const engine::render::Camera* camera = viewport_.Camera(rig_);
  // Without a camera the timers neither advance nor reset; they resume from the same value later.
  if (!camera) return;
  Watch(*camera);
  const float dt = common::FrameDeltaTime(time_, "UnloadOutCameraSystem");
  const float limit = config_ ? config_->EnemiesConfig.UnloadOutCameraTimer
                              : configs::EnemiesConfig{}.UnloadOutCameraTimer;
  auto& timers = timers_.Pool<InvisibleTimeComp>();
  auto& unloads = world_->GetPool<UnloadComp>();
  for (int entity : timers_) {
    InvisibleTimeComp& timer = timers.Get(entity);
    timer.Time += dt;
    // With a limit of 5 seconds and steps of 0.5, the request comes on the tenth step. UnloadComp
    // then takes the entity out of timers_, so it is not added twice.
    if (timer.Time >= limit) unloads.Add(entity);
  }
}

void UnloadOutCameraSystem::Watch(const engine::render::Camera& camera) {
  auto& objects = units_.Pool<common::GameObjectComp>();
  auto& timers = world_->GetPool<InvisibleTimeComp>();
  for (int entity : units_) {
    const common::GameObjectComp& object = objects.Get(entity);
    const bool active = object.GameObject && object.GameObject->ActiveInHierarchy();
    // An inactive unit, or one without a transform, counts as not outside and loses its timer. The
    // zero margin starts the count right at the edge of the view.
    const bool outside =
        active && object.Transform &&
        RigViewport::Outside(RigViewport::Point(camera, object.Transform->Position()), 0.0f);
    if (outside) {
      if (!timers.Has(entity)) timers.Add(entity);
    } else if (timers.Has(entity)) {
      timers.Del(entity);
    }
  }
}

}  // namespace tarnwell::core::ecs::optimization
