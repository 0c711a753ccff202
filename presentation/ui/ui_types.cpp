#include "presentation/ui/ui_types.h"

#include "engine/serial/type_registry.h"
#include "presentation/ui/adaptive_canvas_scaler.h"
#include "presentation/ui/base_window_panel.h"
#include "presentation/ui/currency_animator.h"
#include "presentation/ui/elements/animated_button.h"
#include "presentation/ui/elements/image_alpha_hit_threshold.h"
#include "presentation/ui/elements/text_type_writer_effect.h"
#include "presentation/ui/safe_area.h"
#include "presentation/ui/ui_buttons.h"
#include "presentation/ui/ui_windows_provider.h"

namespace tarnwell::ui_system {

void RegisterUiSystemTypes(engine::serial::TypeRegistry& r) {
  r.Register<UIWindowsProvider>("UIWindowsProvider");
  r.Register<BaseWindowPanel>("BaseWindowPanel");
  r.Register<AdaptiveCanvasScaler>("AdaptiveCanvasScaler");
  r.Register<CurrencyAnimator>("CurrencyAnimator");
  r.Register<SafeAreaFitter>("SafeAreaFitter");
  r.Register<SafeAreaCompensator>("SafeAreaCompensator");
  r.Register<::tarnwell::UISafeArea>("UISafeArea");
  r.Register<UIButtonPointerDownClick>("UIButtonPointerDownClick");
  r.Register<UIHoldButton>("UIHoldButton");
  r.Register<core::ui::elements::AnimatedButton>("AnimatedButton");
  r.Register<ui::ImageAlphaHitThreshold>("ImageAlphaHitThreshold");
  r.Register<ui::TextTypeWriterEffect>("TextTypeWriterEffect");
}

}  // namespace tarnwell::ui_system
