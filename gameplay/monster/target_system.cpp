/*
 * Marks one scoring object as the current target and aims the arrows at the best marked one.
 * SelectTargets renews the mark from the monster's position and size, then PointArrow ranks the
 * current targets for each arrow by priority and distance. TargetComp links the two steps: its
 * presence makes an entity a target, and the arrow pass writes the result back into it.
 */
#include "gameplay/monster/target_system.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/common/frame_time.h"
#include "core/config/player_config.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/monster/target_arrow_view.h"

namespace tarnwell::core::ecs::vulkrag {

namespace {

float DistanceSquared(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void TargetSystem::Run(engine::ecs::EcsSystems&) {
  SelectTargets();
  for (int arrow : arrows_) PointArrow(arrow);
}

void TargetSystem::SelectTargets() {
  const int current = targets_.GetEntitiesCount();
  _targetTime -= common::FrameDeltaTime(time_, "TargetSystem");
  // The wait applies only while a target exists; once none is left, the next run searches at once.
  if (current > 0 && _targetTime > 0) return;
  _targetTime = 1;

  float size = 0;
  glm::vec3 position(0.0f);
  auto& bodies = monsters_.Pool<common::GameObjectComp>();
  auto& sizes = monsters_.Pool<SizeDataComp>();
  for (int entity : monsters_) {
    const SizeDataComp& state = sizes.Get(entity);
    // A body without size data counts as size 0, as does having no monster at all.
    size = state.Data ? state.Data->Size : 0.0f;
    if (const auto* t = bodies.Get(entity).Transform.Get()) position = t->Position();
  }
  if (!config_ || size < config_->PlayerConfig.arrowSizeRequirement) return;

  const int chosen = Nearest(position, size);
  // The old marks go only after a replacement is found, so a fruitless search leaves the current
  // target in place.
  if (chosen < 0) return;
  for (int entity : targets_.Entities()) marks_->Del(entity);
  if (marks_->Has(chosen)) marks_->Del(chosen);
  marks_->Add(chosen);
}

int TargetSystem::Nearest(const glm::vec3& position, float size) const {
  // Sets the lower end of the accepted sizes. At size 10 and a threshold of 0.3, requirements from
  // 7 to 10 pass; objects without a requirement skip this test.
  const float smallest = size * (1.0f - config_->PlayerConfig.arrowTargetSizeThreshold);
  auto& objects = candidates_.Pool<common::GameObjectComp>();
  int best = -1;
  float bestDistance = std::numeric_limits<float>::max();
  for (int entity : candidates_) {
    if (requirements_->Has(entity)) {
      const float required = requirements_->Get(entity).Size;
      if (required < smallest || required > size) continue;
    }
    const auto* t = objects.Get(entity).Transform.Get();
    if (!t) continue;
    const float d = DistanceSquared(t->Position(), position);
    if (d < bestDistance) {
      best = entity;
      bestDistance = d;
    }
  }
  return best;
}

void TargetSystem::PointArrow(int arrow) {
  auto& objects = arrows_.Pool<common::GameObjectComp>();
  const common::GameObjectComp& arrowObject = objects.Get(arrow);
  if (!arrowObject.GameObject || !arrowObject.Transform) return;
  const glm::vec3 from = arrowObject.Transform->Position();
  int best = -1;
  int bestPriority = std::numeric_limits<int>::min();
  float bestDistance = std::numeric_limits<float>::max();
  for (int entity : targets_) {
    TargetComp& target = marks_->Get(entity);
    target.closest = false;
    if (target.hideDirection) continue;
    const auto* t = objects.Get(entity).Transform.Get();
    if (!t) continue;
    const float d = DistanceSquared(t->Position(), from);
    // Targets nearer than 1.5 units are passed over, so the arrow hides when nothing farther away
    // qualifies.
    if (d < kHideDistanceSquared) continue;
    // Distance only breaks ties: priority 2 at 30 units beats priority 1 at 5 units.
    if (target.priority > bestPriority || (target.priority == bestPriority && d < bestDistance)) {
      best = entity;
      bestPriority = target.priority;
      bestDistance = d;
    }
  }
  if (best < 0) {
    arrowObject.GameObject->SetActive(false);
    return;
  }
  if (!arrowObject.GameObject->ActiveSelf()) arrowObject.GameObject->SetActive(true);
  TargetComp& target = marks_->Get(best);
  // Squared distances are enough for ranking, so the root is taken once, for the winner whose
  // label needs real units.
  target.distance = std::sqrt(bestDistance);
  target.closest = true;
  const common::GameObjectComp& targetObject = objects.Get(best);
  TargetArrowComp& record = arrows_.Pool<TargetArrowComp>().Get(arrow);
  if (TargetArrowView* view = record.View.Get()) {
    view->SetTarget(targetObject.Transform);
    view->SetDistance(target.distance);
  }
  // The packed form lets a later reader check that the entity still lives, and the position is
  // kept by value beside it.
  record.LastTarget = world_->PackEntity(best);
  record.LastTargetPosition = targetObject.Transform->Position();
}

}  // namespace tarnwell::core::ecs::vulkrag
