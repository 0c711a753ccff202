/*
 * Declares one-call tweens for component properties, each returning its handle so that callers can
 * chain a delay, an ease or a callback, or put it in a sequence.
 */
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/tween/tweens.h"

namespace engine::scene {
// Forward declarations are enough here, as the components are taken by reference.
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace engine::tween {

// Shortcuts: tweens tied to the component they move (they die with it).
Tween TweenAnchorPos(ui::RectTransform& rect, glm::vec2 end, float duration, bool snapping = false);
Tween TweenSize(ui::RectTransform& rect, glm::vec2 end, float duration);
Tween TweenScale(scene::Transform& transform, glm::vec3 end, float duration);
Tween TweenPosition(scene::Transform& transform, glm::vec3 end, float duration);
Tween TweenAlpha(ui::CanvasGroup& group, float end, float duration);
Tween TweenAlpha(ui::Graphic& graphic, float end, float duration);
// Alpha is animated too, towards the alpha of `end`.
Tween TweenColor(ui::Graphic& graphic, render::Color end, float duration);

}  // namespace engine::tween
