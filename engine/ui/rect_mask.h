#pragma once

#include <glm/vec2.hpp>

#include "engine/render/projection.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::render {
class Camera;
}
namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

// Clips the drawing of everything below it to its rectangle; what it cuts away takes no pointer
// hits either. Masks inside masks clip to the overlap of all of them.
class RectMask final : public UIBehaviour {
 public:
  // The rectangle as it lands on the screen, in pixels from the bottom-left (its bounding box
  // when the camera tilts it).
  Rect ScreenRect(const render::Camera* camera) const;

  static void DeclareFields(serial::Fields<RectMask>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The overlap of two rectangles; an empty one (zero width or height) when they miss.
Rect Intersect(const Rect& a, const Rect& b);
bool IsEmpty(const Rect& r);
// The pixels a clip rectangle covers, edges rounded to the nearest pixel.
render::RectInt ToPixelRect(const Rect& r);

}  // namespace engine::ui
