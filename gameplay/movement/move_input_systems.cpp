#include "gameplay/movement/move_input_systems.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::core::ecs::movement {

namespace {
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// The engine's vector equality threshold, squared.
constexpr float kNonZeroSqr = 1e-10f;
}  // namespace

glm::vec3 StickToWorld(const glm::vec2& stick, float lookAngle, float cameraAngle) {
  const glm::vec3 d(stick.x, 0.0f, stick.y);
  const glm::quat look = glm::angleAxis(glm::radians(lookAngle), kUp);
  const glm::quat camera = glm::angleAxis(glm::radians(cameraAngle), kUp);
  return camera * (look * d);
}

void MoveInputSystem::SendStartMove() {
  namespace ids = tarnwell::analytics;
  if (!analytics_ || !analyticsData_) return;
  if (!analyticsData_->HasFunnelSentEvent(
          ids::FunnelStepsConstantsInitialOnboarding::D0201Attempt2Start))
    return;
  analytics_->SendFunnelEvent(ids::EventsIds::Funnel, ids::FunnelsIds::InitialOnboarding,
                              ids::FunnelStepsConstantsInitialOnboarding::D0206PlayerStartMove);
}

void MoveInputSystem::Run(engine::ecs::EcsSystems&) {
  auto& objects = filter_.Pool<common::GameObjectComp>();
  auto& inputs = filter_.Pool<input::InputComp>();
  auto& looks = filter_.Pool<common::LookDirectionComp>();
  auto& cameras = filter_.Pool<camera::CameraDirectionComp>();
  for (int entity : filter_) {
    const glm::vec2 v = inputs.Get(entity).Vector;
    const bool moving = glm::dot(v, v) >= kNonZeroSqr;
    if (!moving) continue;
    SendStartMove();
    if (targets_->Has(entity) && targets_->Get(entity).HasTarget) continue;
    engine::scene::Transform* transform = objects.Get(entity).Transform.Get();
    if (!transform) continue;
    const glm::vec3 d = StickToWorld(v, looks.Get(entity).Angle, cameras.Get(entity).Angle);
    transform->SetRotation(engine::scene::LookRotation(d, kUp));
  }
}

void LookAtShootTargetSystem::Run(engine::ecs::EcsSystems&) {
  auto& objects = filter_.Pool<common::GameObjectComp>();
  auto& targets = filter_.Pool<shoot::AttackTargetsComp>();
  for (int entity : filter_) {
    const shoot::AttackTargetsComp& t = targets.Get(entity);
    if (!t.HasTarget) continue;
    // Not every deletion path clears a stored target number.
    if (!world_->IsEntityAlive(t.Entity) || !objects.Has(t.Entity)) continue;
    const engine::scene::Transform* target = objects.Get(t.Entity).Transform.Get();
    engine::scene::Transform* own = objects.Get(entity).Transform.Get();
    if (!target || !own) continue;
    const glm::vec3 a = target->Position();
    const glm::vec3 b = own->Position();
    const glm::vec3 look(a.x - b.x, 0.0f, a.z - b.z);
    if (glm::dot(look, look) < kNonZeroSqr) continue;
    own->SetRotation(engine::scene::LookRotation(look, kUp));
  }
}

}  // namespace tarnwell::core::ecs::movement
