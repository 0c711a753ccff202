/*
 * Takes the frame time off every magnet delay; when one runs out, the object's rigid body, if it
 * has one, turns kinematic and the delay is removed, so the magnet's filters can match the object
 * again.
 */
#include "gameplay/monster/magnet_delay_system.h"

#include "core/common/frame_time.h"
#include "engine/physics/rigidbody.h"

namespace tarnwell::core::ecs::vulkrag {

void MagnetDelaySystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "MagnetDelaySystem");
  auto& delays = delayed_.Pool<MagnetDelayComp>();
  for (int entity : delayed_) {
    float& timer = delays.Get(entity).Timer;
    timer -= dt;
    if (timer > 0.0f) continue;
    if (rigidbodies_->Has(entity)) {
      if (auto* body = rigidbodies_->Get(entity).Rigidbody.Get()) body->SetKinematic(true);
    }
    delays.Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::vulkrag
