/*
 * Keeps the colour state that drawable UI elements share and marks the world's UISystem dirty when
 * colour, tint or enabled state changes. Outside a world, SetDirty does nothing.
 */
#include "engine/ui/graphic.h"

#include "engine/render/color_json.h"
#include "engine/render/draw_list_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Graphic::DeclareFields(serial::Fields<Graphic>& f) {
  f.Add("color", &Graphic::color_).Add("raycastTarget", &Graphic::raycastTarget_);
}

void Graphic::SetDirty() {
  if (scene::World* w = GetWorldPtr()) UISystem::For(*w).MarkDirty();
}

void Graphic::SetColor(const render::Color& c) {
  if (c == color_) return;
  color_ = c;
  SetDirty();
}

void Graphic::CrossFadeColor(const render::Color& tint) {
  if (tint == tint_) return;
  tint_ = tint;
  SetDirty();
}

void Graphic::OnEnable() {
  SetDirty();
}
void Graphic::OnDisable() {
  SetDirty();
}

Canvas* Graphic::GetCanvas() const {
  for (const auto& c : GetGameObject().GetComponentsInParent<Canvas>()) {
    // A disabled canvas is passed over, so the graphic falls to the next enabled one.
    if (c->Enabled()) return c.Get();
  }
  return nullptr;
}

bool Graphic::IsRaycastLocationValid(glm::vec2, const render::Camera*) const {
  return true;
}

std::uint32_t Graphic::DrawColor(const GraphicContext& context) const {
  // Groups fade only the alpha: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 pack as 0.2.
  return render::PackColor(color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b,
                           color_.a * tint_.a * context.groupAlpha);
}

}  // namespace engine::ui
