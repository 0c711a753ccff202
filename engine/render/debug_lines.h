#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/object.h"

namespace engine::scene {
class World;
}

namespace engine::render {

// Lines that show for a while what a system planned (routes, probes). One list per world, made on
// first use and kept as long as the world; a line stays listed until its duration has passed on
// the world's game clock.
class DebugLines final : public scene::Object {
 public:
  struct Line {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    Color color;
    double until = 0.0;  // the world's time since start at which it goes
  };

  static DebugLines& For(scene::World& world);

  explicit DebugLines(scene::World& world);
  ~DebugLines() override;

  // A duration of 0 or less shows the line for the current frame only.
  void DrawLine(const glm::vec3& start, const glm::vec3& end, const Color& color, float duration);
  // In the current colour, which debug drawings set and put back.
  void DrawLine(const glm::vec3& start, const glm::vec3& end, float duration = 0.0f) {
    DrawLine(start, end, color, duration);
  }

  Color color = Color::White();
  // The lines still showing; those whose time has passed are dropped first.
  const std::vector<Line>& Lines();
  std::size_t Count() { return Lines().size(); }
  void Clear() { lines_.clear(); }

 private:
  double Now() const;

  scene::World& world_;
  std::vector<Line> lines_;
};

}  // namespace engine::render
