#include "presentation/ui/widgets/radial_item_view.h"

#include "engine/scene/transform.h"
#include "engine/serial/fields.h"
#include "engine/ui/image.h"

namespace tarnwell::core::ui::elements::radial_item_selector {

void RadialItemView::DeclareFields(engine::serial::Fields<RadialItemView>& f) {
  f.Add("Updated", &RadialItemView::Updated).Add("icon", &RadialItemView::icon);
}

void RadialItemView::UpdateView() {
  if (!dataContext) return;
  if (icon) icon->SetSprite(dataContext->Icon);
  BaseItemView::UpdateView();
}

void RadialRotationLock::OnEnable() {
  lockedRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// After every update of the frame, so the wheel's turn of this frame is already in.
void RadialRotationLock::LateUpdate() {
  GetTransform().SetRotation(lockedRotation);
}

}  // namespace tarnwell::core::ui::elements::radial_item_selector
