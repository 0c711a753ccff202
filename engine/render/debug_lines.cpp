/*
 * Keeps a timed list of coloured lines for each world. For() finds a world's list through a
 * registry of raw pointers that the constructor and destructor maintain, and creates one when
 * there is none. Expired lines are dropped when Lines() is called, not by a timer.
 */
#include "engine/render/debug_lines.h"

#include <algorithm>
#include <memory>

#include "engine/scene/world.h"

namespace engine::render {

namespace {

// The live lists, one per world.
std::vector<DebugLines*>& Registry() {
  static std::vector<DebugLines*> all;
  return all;
}

}  // namespace

DebugLines& DebugLines::For(scene::World& world) {
  for (DebugLines* lines : Registry()) {
    if (&lines->world_ == &world) return *lines;
  }
  auto owned = std::make_unique<DebugLines>(world);
  // The reference is taken before the move; the object stays at the same address when its
  // ownership passes on.
  DebugLines& lines = *owned;
  world.AdoptAsset(std::move(owned));
  return lines;
}

DebugLines::DebugLines(scene::World& world) : world_(world) {
  SetName("DebugLines");
  Registry().push_back(this);
}

// Without this removal the registry would keep a dangling pointer that the next For()
// dereferences.
DebugLines::~DebugLines() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

double DebugLines::Now() const {
  return world_.GetTime().TimeSinceStart();
}

void DebugLines::DrawLine(const glm::vec3& start, const glm::vec3& end, const Color& color,
                          float duration) {
  lines_.push_back(Line{start, end, color, Now() + std::max(0.0f, duration)});
}

const std::vector<DebugLines::Line>& DebugLines::Lines() {
  const double now = Now();
  // A line of duration 0 lasts the frame it was drawn in.
  std::erase_if(lines_, [now](const Line& l) { return l.until < now; });
  return lines_;
}

}  // namespace engine::render
