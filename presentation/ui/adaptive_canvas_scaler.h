#pragma once

#include <nlohmann/json.hpp>

#include "engine/ui/canvas.h"

namespace tarnwell::ui_system {

// A canvas scaler whose width/height match follows the screen's aspect ratio: between the
// aspects of two records it blends their matches.
class AdaptiveCanvasScaler final : public engine::ui::CanvasScaler {
 public:
  struct WidthHeightMatchValueByAspectData {
    float aspect = 0.0f;  // long side / short side
    float matchWidthOrHeight = 0.0f;
  };
  WidthHeightMatchValueByAspectData a_WidthHeightMatchValueByAspectData;
  WidthHeightMatchValueByAspectData b_WidthHeightMatchValueByAspectData;

  static void DeclareFields(engine::serial::Fields<AdaptiveCanvasScaler>& fields);

 protected:
  void HandleScaleWithScreenSize(int screenWidth, int screenHeight) override;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(
    AdaptiveCanvasScaler::WidthHeightMatchValueByAspectData, aspect, matchWidthOrHeight)

}  // namespace tarnwell::ui_system
