/*
 * Ties the UI component classes to their names in the type registry and passes loader setup on to
 * the sprite code.
 */
#include "engine/ui/ui_types.h"

#include "engine/serial/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_renderer.h"

namespace engine::ui {

// The strings are the names the registry knows the types by, separate from the C++ names. When a
// class is renamed, its string should stay, or data that uses the old name no longer finds the
// type.
void RegisterUiTypes(serial::TypeRegistry& r) {
  r.Register<RectTransform>("RectTransform");
  r.Register<Canvas>("Canvas");
  r.Register<CanvasScaler>("CanvasScaler");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<Slider>("Slider");
  r.Register<EventSystem>("EventSystem");
  r.Register<GraphicRaycaster>("GraphicRaycaster");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<ContentSizeFitter>("ContentSizeFitter");
  r.Register<RectMask>("RectMask");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<UIParticleRenderer>("UIParticleRenderer");
}

// Acts on the given world only, so each world that needs the loaders has to be passed in.
void InstallUiLoaders(scene::World& world) {
  InstallSpriteLoaders(world);
}

}  // namespace engine::ui
