#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_behaviour.h"

namespace engine::render {
class Camera;
class DrawList2D;
}  // namespace engine::render
namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::ui {

class Canvas;

// What a graphic draws with: its world matrix, the alpha of its groups and the pixels per unit
// of its canvas.
struct GraphicContext {
  render::DrawList2D* list = nullptr;
  glm::mat4 localToWorld{1.0f};
  float groupAlpha = 1.0f;
  float scaleFactor = 1.0f;
};

// Something the UI draws and hit-tests inside its rectangle.
class Graphic : public UIBehaviour {
 public:
  const render::Color& GetColor() const { return color_; }
  void SetColor(const render::Color& c);
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }
  // A tint over the colour (selectables' transitions), applied at once.
  void CrossFadeColor(const render::Color& tint);
  const render::Color& Tint() const { return tint_; }

  // The nearest canvas above.
  Canvas* GetCanvas() const;
  void SetDirty();

  // Appends the graphic's triangles.
  virtual void Populate(const GraphicContext& context) = 0;
  // Whether a hit at this screen point counts (inside the rectangle already checked).
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const render::Camera* camera) const;

  static void DeclareFields(serial::Fields<Graphic>& fields);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // The draw colour with groups and tint applied, packed.
  std::uint32_t DrawColor(const GraphicContext& context) const;

 private:
  render::Color color_ = render::Color::White();
  render::Color tint_ = render::Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
