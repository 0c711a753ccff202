/*
 * Picks the width/height match from the screen's aspect ratio, then lets the base scaler do the
 * scaling.
 */
#include "presentation/ui/adaptive_canvas_scaler.h"

#include <algorithm>

#include "engine/serial/fields.h"

namespace tarnwell::ui_system {

void AdaptiveCanvasScaler::DeclareFields(engine::serial::Fields<AdaptiveCanvasScaler>& f) {
  f.Inherit<engine::ui::CanvasScaler>()
      .Add("a_WidthHeightMatchValueByAspectData",
           &AdaptiveCanvasScaler::a_WidthHeightMatchValueByAspectData)
      .Add("b_WidthHeightMatchValueByAspectData",
           &AdaptiveCanvasScaler::b_WidthHeightMatchValueByAspectData);
}

void AdaptiveCanvasScaler::HandleScaleWithScreenSize(int w, int h) {
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Long side over short side, so 1920x1080 and 1080x1920 both give about 1.78.
  const float ratio = fh < fw ? fw / fh : fh / fw;
  const auto& a = a_WidthHeightMatchValueByAspectData;
  const auto& b = b_WidthHeightMatchValueByAspectData;
  // Equal aspects would divide by zero, so record a is used. With aspects 1.5 and 2.0, a ratio of
  // 1.75 gives t = 0.5; ratios outside the range take the nearer record's match.
  const float t = a.aspect == b.aspect
                      ? 0.0f
                      : std::clamp((ratio - a.aspect) / (b.aspect - a.aspect), 0.0f, 1.0f);
  SetMatchWidthOrHeight(a.matchWidthOrHeight + t * (b.matchWidthOrHeight - a.matchWidthOrHeight));
  CanvasScaler::HandleScaleWithScreenSize(w, h);
}

}  // namespace tarnwell::ui_system
