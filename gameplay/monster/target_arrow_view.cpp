/*
 * Keeps an arrow turned toward its target and writes the distance on its label. TargetSystem hands
 * over the target and the distance through SetTarget and SetDistance, while LateUpdate does the
 * turning on its own from the stored target. A missing target or label is skipped.
 */
#include "gameplay/monster/target_arrow_view.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"

namespace tarnwell::core::ecs::vulkrag {

// formatReported_ is left out, so a copy starts at false and reports a bad format once for itself.
TargetArrowView::TargetArrowView(const TargetArrowView& other)
    : engine::scene::Behaviour(other),
      _distanceText(other._distanceText),
      _distanceFormat(other._distanceFormat),
      _target(other._target),
      _targetWorldOffset(other._targetWorldOffset),
      _isActive(other._isActive) {}

void TargetArrowView::DeclareFields(engine::serial::Fields<TargetArrowView>& fields) {
  fields.Add("_distanceText", &TargetArrowView::_distanceText)
      .Add("_distanceFormat", &TargetArrowView::_distanceFormat)
      .Add("_target", &TargetArrowView::_target)
      .Add("_targetWorldOffset", &TargetArrowView::_targetWorldOffset)
      .Add("_isActive", &TargetArrowView::_isActive);
}

void TargetArrowView::SetDistance(float closestTargetDistance) {
  std::optional<std::string> text = engine::ui::TryFormat(_distanceFormat, {closestTargetDistance});
  if (!text) {
    if (!formatReported_) {
      engine::scene::LogWarning("TargetArrowView " + GetGameObject().Path() +
                                ": the distance format \"" + _distanceFormat +
                                "\" does not parse; the label shows the distance alone");
      formatReported_ = true;
    }
    // The plain format replaces the text only for this call; _distanceFormat stays as it was set.
    text = engine::ui::TryFormat("{0}", {closestTargetDistance});
  }
  if (auto* label = _distanceText.Get()) label->SetText(std::move(*text));
}

void TargetArrowView::LateUpdate() {
  const engine::scene::Transform* target = _target.Get();
  if (!target) return;
  engine::scene::Transform& own = GetTransform();
  const glm::vec3 d = target->Position() - own.Position();
  const glm::vec3 flat(d.x, 0.0f, d.z);
  // A target straight above or below leaves no horizontal direction to look along, so the arrow
  // keeps its last rotation. Otherwise height is ignored: an offset of (3, 4, 4) turns it along
  // (3, 0, 4).
  if (glm::dot(flat, flat) <= 0.0f) return;
  own.SetRotation(engine::scene::LookRotation(flat));
}

}  // namespace tarnwell::core::ecs::vulkrag
