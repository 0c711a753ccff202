/*
 * Builds tweens for layout, transform and colour properties of components. Each shortcut hands On
 * a getter and a setter lambda; On wraps both around a scene handle, creates the tween in the
 * component's own world and ties it to that component. The getter supplies the start value when
 * the tween starts, so a shortcut appended to a sequence continues from whatever value the
 * property has by then.
 */
#include "engine/tween/ui_tweens.h"

#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween {

namespace {

// A tween on a component: reads and writes through a handle, so a gone target is never touched.
template <class C, class V, class Get, class Set>
Tween On(C& component, V end, float duration, Get get, Set set) {
  // The lambdas copy this handle, since a captured reference would dangle if the component were
  // destroyed while the tween is alive.
  scene::Ref<C> ref(&component);
  // V follows the type of `end`, and naming it in both function types picks the matching To
  // overload: a float end gives the scalar one, a glm::vec2 end the two-component one.
  Tween t = Tweens::For(component.GetWorld())
                .To(std::function<V()>([ref, get]() -> V { return ref ? get(*ref) : V{}; }),
                    std::function<void(V)>([ref, set](V v) {
                      if (ref) set(*ref, v);
                    }),
                    end, duration);
  t.SetTarget(scene::Ref<scene::Object>(&component));
  return t;
}

}  // namespace

Tween TweenAnchorPos(ui::RectTransform& rect, glm::vec2 end, float duration, bool snapping) {
  return On(
             rect, end, duration, [](ui::RectTransform& r) { return r.AnchoredPosition(); },
             [](ui::RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); })
      .SetSnapping(snapping);
}

Tween TweenSize(ui::RectTransform& rect, glm::vec2 end, float duration) {
  return On(
      rect, end, duration, [](ui::RectTransform& r) { return r.SizeDelta(); },
      [](ui::RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); });
}

Tween TweenScale(scene::Transform& transform, glm::vec3 end, float duration) {
  return On(
      transform, end, duration, [](scene::Transform& t) { return t.LocalScale(); },
      [](scene::Transform& t, glm::vec3 v) { t.SetLocalScale(v); });
}

Tween TweenPosition(scene::Transform& transform, glm::vec3 end, float duration) {
  return On(
      transform, end, duration, [](scene::Transform& t) { return t.Position(); },
      [](scene::Transform& t, glm::vec3 v) { t.SetPosition(v); });
}

Tween TweenAlpha(ui::CanvasGroup& group, float end, float duration) {
  return On(
      group, end, duration, [](ui::CanvasGroup& g) { return g.Alpha(); },
      [](ui::CanvasGroup& g, float v) { g.SetAlpha(v); });
}

Tween TweenAlpha(ui::Graphic& graphic, float end, float duration) {
  return On(
      graphic, end, duration, [](ui::Graphic& g) { return g.GetColor().a; },
      [](ui::Graphic& g, float v) {
        // Reads the colour afresh at each step and replaces alpha alone, so red, green and blue
        // set by other code meanwhile are kept.
        render::Color c = g.GetColor();
        c.a = v;
        g.SetColor(c);
      });
}

// Writes all four channels at each step, so it also overwrites the alpha of a TweenAlpha running
// on the same graphic.
Tween TweenColor(ui::Graphic& graphic, render::Color end, float duration) {
  return On(
      graphic, end.ToVec4(), duration, [](ui::Graphic& g) { return g.GetColor().ToVec4(); },
      [](ui::Graphic& g, glm::vec4 v) { g.SetColor(render::Color(v)); });
}

}  // namespace engine::tween
