/*
 * Decides per physics step whether a body is grounded, first by an overlap test and, failing that,
 * by watching whether its vertical speed has stopped changing.
 */
#include "gameplay/physics/ground_check.h"

#include <array>
#include <cmath>

#include "core/common/frame_time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::physics {

void GroundCheckSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "GroundCheckSystem");
  auto& checks = bodies_.Pool<GroundCheckComp>();
  auto& objects = bodies_.Pool<common::GameObjectComp>();
  auto& bodies = bodies_.Pool<RigidbodyComp>();
  // Room for one hit is enough, as only whether there is one matters.
  std::array<engine::scene::Ref<engine::physics::Collider>, 1> hit;
  for (int entity : bodies_) {
    GroundCheckComp& check = checks.Get(entity);
    const engine::scene::Transform* transform = objects.Get(entity).Transform.Get();
    const engine::physics::Rigidbody* body = bodies.Get(entity).Rigidbody.Get();
    if (!transform || !body) continue;
    const bool grounded = engine::physics::Physics::OverlapSphereNonAlloc(
                              transform->Position(), check.RayLength, hit,
                              static_cast<std::uint32_t>(check.GroundMask),
                              engine::physics::QueryTriggerInteraction::Ignore) > 0;
    check.IsGrounded = grounded;
    // LastFallSpeed and FallStopTimer keep their values while the sphere touches ground.
    if (grounded) continue;
    const float vy = body->Velocity().y;
    const float previous = check.LastFallSpeed;
    check.LastFallSpeed = vy;
    // A free fall at 9.81 m/s² gains about 0.2 m/s in a 0.02 s step, well over the threshold, so
    // it keeps restarting the timer.
    if (vy > 0.0f || std::fabs(vy - previous) >= FallStopSpeedThresh) {
      check.FallStopTimer = FallStopCheckTime;
      continue;
    }
    check.FallStopTimer -= dt;
    // The timer is not restarted here, so the body stays grounded until its speed changes or it
    // rises.
    if (check.FallStopTimer <= 0.0f) check.IsGrounded = true;
  }
}

}  // namespace tarnwell::core::ecs::physics
