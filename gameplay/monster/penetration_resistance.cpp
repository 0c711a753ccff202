/*
 * Turns a push against a fracture object into a short slowdown of the body's animator. A run first
 * takes at most one push note and stores or refreshes a multiplier and timer on the body, then
 * counts the timers down and writes the animator speed. When a timer ends, the level's normal
 * speed is written back and the resistance is removed.
 */
#include "gameplay/monster/penetration_resistance.h"

#include <algorithm>

#include "core/common/frame_time.h"
#include "core/config/player_config.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::vulkrag {

// With the slowest multiplier at 0.3, r = 0.05 gives 1.0, r = 0.3 gives 0.3 + 0.7 * 0.7 = 0.79,
// and r = 0.6 gives 0.3. The result stays between 0.3 and 1 for any height.
float AnimatorPenetrationResistanceSystem::MultiplierAt(float r) {
  // Pushes low on the body do not slow it; above half its size they slow it fully.
  float g = r;
  if (r > 0.5f) g = 1.0f;
  if (r < 0.1f) g = 0.0f;
  return ResistanceSpeedMultiplier +
         (1.0f - ResistanceSpeedMultiplier) * std::clamp(1.0f - g, 0.0f, 1.0f);
}

void AnimatorPenetrationResistanceSystem::Run(engine::ecs::EcsSystems&) {
  TakeNewResistance();
  const float dt = common::FrameDeltaTime(time_, "AnimatorPenetrationResistanceSystem");
  auto& sizes = resisting_.Pool<SizeDataComp>();
  for (int entity : resisting_) {
    const configs::SizeData* data = sizes.Get(entity).Data;
    if (!data) continue;
    AnimatorPenetrationResistanceComp& resistance = resistances_->Get(entity);
    resistance.Timer -= dt;
    if (!animatorSpeeds_->Has(entity)) animatorSpeeds_->Add(entity);
    float& speed = animatorSpeeds_->Get(entity).Speed;
    // The speed must be written once more before the resistance goes, or the animator would keep
    // its slowed value. The forced multiplier counts only here, not during the slowdown.
    if (resistance.Timer <= 0.0f) {
      const float forced =
          forcedSpeeds_->Has(entity) ? forcedSpeeds_->Get(entity).SpeedMultiplier : 1.0f;
      speed = forced * data->AnimatorSpeed;
      resistances_->Del(entity);
    } else {
      speed = data->AnimatorSpeed * resistance.SpeedMultiplier;
    }
  }
}

// The first note of a push by a player's body that still has its size.
void AnimatorPenetrationResistanceSystem::TakeNewResistance() {
  auto& notes = notes_.Pool<destruction::AddFractureResistanceComp>();
  auto& sizes = world_->GetPool<SizeDataComp>();
  for (int note : notes_) {
    int body = -1;
    const auto& push = notes.Get(note);
    if (!push.Entity.Unpack(world_, body) || !players_->Has(body)) continue;
    if (!sizes.Has(body) || !sizes.Get(body).Data || !bodies_->Has(body)) return;
    const engine::scene::Transform* transform = bodies_->Get(body).Transform.Get();
    const float size = sizes.Get(body).Data->Size;
    if (!transform || size <= 0.0f) return;
    const glm::vec3 local = transform->InverseTransformPoint(push.Position);
    // Multiplying the local height by the world scale gives the height above the body's origin in
    // world units. Scale 2, local y 1.5 and size 10 give 0.3, so the multiplier is 0.79.
    const float m = MultiplierAt(transform->LossyScale().y * local.y / size);
    if (!resistances_->Has(body)) {
      resistances_->Add(body) = {m, ResistanceTimer};
    } else {
      auto& resistance = resistances_->Get(body);
      resistance.Timer = ResistanceTimer;
      // A further push restarts the timer but can only deepen the slowdown: 0.3 followed by 0.79
      // stays 0.3.
      resistance.SpeedMultiplier = std::min(resistance.SpeedMultiplier, m);
    }
    return;
  }
}

}  // namespace tarnwell::core::ecs::vulkrag
