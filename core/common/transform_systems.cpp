/*
 * Applies component data to scene transforms: one system mirrors a source on each run, one sets a
 * scale once, one interpolates a position over time. They reach the entity's own transform through
 * GameObjectComp and skip the write when it is null.
 */
#include "core/common/transform_systems.h"

#include <algorithm>

#include "core/common/frame_time.h"
#include "engine/scene/transform.h"

namespace tarnwell::core::ecs::common {

void CopyTransformSystem::Run(engine::ecs::EcsSystems&) {
  auto& copies = filter_.Pool<CopyTransformComp>();
  for (int entity : filter_) {
    const CopyTransformComp& copy = copies.Get(entity);
    engine::scene::Transform* source = copy.Transform.Get();
    if (!source) {
      copies.Del(entity);
      continue;
    }
    engine::scene::Transform* own = filter_.Get<GameObjectComp>(entity).Transform.Get();
    // The follow component stays here, unlike for a missing source, so copying goes on once the
    // entity has a transform.
    if (!own) continue;
    if (copy.CopyPosition) own->SetPosition(source->Position());
    // The Y-only mode wins when both rotation flags are set.
    if (copy.CopyOnlyYRotation) {
      const glm::vec3 mine = own->EulerAngles();
      own->SetEulerAngles(glm::vec3(mine.x, source->EulerAngles().y, mine.z));
    } else if (copy.CopyRotation) {
      own->SetRotation(source->Rotation());
    }
  }
}

void ChangeTransformSystem::Run(engine::ecs::EcsSystems&) {
  auto& requests = filter_.Pool<ChangeTransformScaleComp>();
  for (int entity : filter_) {
    if (auto* transform = filter_.Get<GameObjectComp>(entity).Transform.Get()) {
      transform->SetLocalScale(requests.Get(entity).Scale);
    }
    // Removed even when there was no transform to scale, so a request is not retried.
    requests.Del(entity);
  }
}

void LerpTransformSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = FrameDeltaTime(time_, "LerpTransformSystem");
  auto& lerps = filter_.Pool<LerpTransformComp>();
  for (int entity : filter_) {
    LerpTransformComp& lerp = lerps.Get(entity);
    // A move without duration jumps to its end. Progress 1 also leads to the delete branch, which
    // keeps the division by LerpTime below from seeing zero.
    if (lerp.LerpTime <= 0.0f) lerp.Progress = 1.0f;
    const float t = std::clamp(lerp.Progress, 0.0f, 1.0f);
    if (auto* transform = filter_.Get<GameObjectComp>(entity).Transform.Get()) {
      transform->SetPosition(glm::mix(lerp.StartPosition, lerp.EndPosition, t));
    }
    if (lerp.Progress >= 1.0f) {
      lerps.Del(entity);
    } else {
      // Advanced after the position is written, so the starting point is shown first. From
      // Progress 0 with LerpTime 2 and dt 0.5, the runs use 0, 0.25, 0.5, 0.75 and 1, and the
      // fifth removes the component.
      lerp.Progress += dt / lerp.LerpTime;
    }
  }
}

}  // namespace tarnwell::core::ecs::common
