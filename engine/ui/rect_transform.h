#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace engine::render {
class Camera;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

// A rectangle in an object's local space: origin at its bottom-left corner.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

// The rectangle layout of a UI object, beside its Transform (which stays its one pose): anchors
// in the parent's rectangle, a pivot, an anchored position and a size delta. The rectangle is
// solved from the parent's rectangle each time it is asked for; the Transform's local position
// follows the anchored position.
class RectTransform final : public scene::Component {
 public:
  const glm::vec2& AnchorMin() const { return anchorMin_; }
  const glm::vec2& AnchorMax() const { return anchorMax_; }
  const glm::vec2& Pivot() const { return pivot_; }
  const glm::vec2& SizeDelta() const { return sizeDelta_; }
  glm::vec2 AnchoredPosition() const;
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetPivot(glm::vec2 v);
  void SetSizeDelta(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Anchors changed so that the rectangle keeps its place in the world.
  void SetAnchorsKeepingPosition(glm::vec2 anchorMin, glm::vec2 anchorMax);
  // Sets the size along one axis (0 x, 1 y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The rectangle in local space, from the parent's rectangle (or the root's own size).
  Rect GetRect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // The parent's rectangle, or none at the root.
  const RectTransform* ParentRect() const;

  // Writes the anchored position into the Transform (after the parent's rectangle changed).
  void SyncLocalPosition();
  // True when the size differs from the one the last layout pass saw (and remembers it).
  bool TakeSizeChange(glm::vec2 size);

  static void DeclareFields(serial::Fields<RectTransform>& fields);

 protected:
  void Awake() override;

 private:
  glm::vec2 AnchorReference(const Rect& parent) const;
  void Changed();

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  mutable glm::vec2 anchoredPosition_{0.0f, 0.0f};
  // The local position this rect last wrote, to notice moves made through the Transform.
  mutable glm::vec3 written_{0.0f};
  mutable bool hasWritten_ = false;
  glm::vec2 laidOutSize_{-1.0f, -1.0f};
};

// Screen points are pixels from the bottom-left corner. Without a camera (screen-space overlay)
// world space is screen space.
namespace rect_utility {
// The point where the screen point meets the rectangle's plane, in its local space; false when
// the camera looks along the plane.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const render::Camera* camera, glm::vec2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                  const render::Camera* camera);
glm::vec2 WorldToScreenPoint(const render::Camera* camera, const glm::vec3& world);
}  // namespace rect_utility

}  // namespace engine::ui
