#pragma once

#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/renderer.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::render {

class Mesh;

// Draws a polyline through points in the object's local space as a flat two-sided ribbon, its width
// and colour running from the start values to the end values. The ribbon lies across each segment
// and the object's up axis (a ground circle stays flat), across its forward axis for vertical
// segments.
class LineRenderer final : public Renderer {
 public:
  LineRenderer() = default;
  LineRenderer(const LineRenderer& other);

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int count);
  glm::vec3 GetPosition(int index) const;
  void SetPosition(int index, const glm::vec3& position);
  const std::vector<glm::vec3>& Positions() const { return positions_; }
  void SetPositions(std::span<const glm::vec3> positions);

  const Color& StartColor() const { return startColor_; }
  const Color& EndColor() const { return endColor_; }
  void SetStartColor(const Color& c);
  void SetEndColor(const Color& c);
  float StartWidth() const { return startWidth_; }
  float EndWidth() const { return endWidth_; }
  void SetStartWidth(float width);
  void SetEndWidth(float width);

  // The ribbon, rebuilt when a point, colour or width changed; empty for fewer than 2 points.
  Mesh& RibbonMesh() const;
  Bounds GetBounds() const override;

  static void DeclareFields(serial::Fields<LineRenderer>& fields);

 private:
  void Rebuild() const;

  std::vector<glm::vec3> positions_;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  mutable std::shared_ptr<Mesh> mesh_;
  mutable bool dirty_ = true;
};

}  // namespace engine::render
