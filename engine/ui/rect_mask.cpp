/*
 * Turns a mask's rectangle into a screen rectangle and provides the arithmetic for combining,
 * testing and rounding clip rectangles; switching a mask on or off marks the UI dirty.
 */
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void RectMask::DeclareFields(serial::Fields<RectMask>&) {}

void RectMask::OnEnable() {
  UISystem::For(GetWorld()).MarkDirty();
}
void RectMask::OnDisable() {
  UISystem::For(GetWorld()).MarkDirty();
}

Rect RectMask::ScreenRect(const render::Camera* camera) const {
  // Inverted infinite bounds, so the first corner replaces both.
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec3& corner : GetRectTransform().GetWorldCorners()) {
    const glm::vec2 p = rect_utility::WorldToScreenPoint(camera, corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.Min(), b.Min());
  // Raising hi to lo keeps a miss from giving a negative size: 0..10 against 20..30 gives lo 20,
  // hi 20, width 0.
  const glm::vec2 hi = glm::max(lo, glm::min(a.Max(), b.Max()));
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool IsEmpty(const Rect& r) {
  // Written as a negation so that a NaN size also counts as empty.
  return !(r.width > 0.0f && r.height > 0.0f);
}

render::RectInt ToPixelRect(const Rect& r) {
  const int x0 = static_cast<int>(std::lround(r.x));
  const int y0 = static_cast<int>(std::lround(r.y));
  // Edges are rounded rather than the size, so neighbours sharing an edge leave no gap.
  const int x1 = static_cast<int>(std::lround(r.x + r.width));
  const int y1 = static_cast<int>(std::lround(r.y + r.height));
  return render::RectInt{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine::ui
