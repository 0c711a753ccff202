#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "presentation/ui/ui_references.h"
#include "telemetry/ads/ad_types.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace tarnwell::ads {

class IAdsService;

// Reports a rewarded offer's impression each time its element comes into view, judged ten times a
// second by the alpha of one image and of the nearest canvas group above it.
class RewardedPlacementVisibilityTracker final : public engine::scene::Behaviour {
 public:
  static constexpr float AlphaVisibilityThreshold = 0.9f;
  // Game seconds between two checks.
  static constexpr float CheckTimeSpan = 0.1f;

  RewardedPlacementVisibilityTracker() = default;
  // An instantiated copy has its own check and starts unseen.
  RewardedPlacementVisibilityTracker(const RewardedPlacementVisibilityTracker& other);

  void SetExtraData(std::string extraData) { _extraData = std::move(extraData); }
  bool IsVisible() const { return isVisible; }

  static void DeclareFields(engine::serial::Fields<RewardedPlacementVisibilityTracker>& fields);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::tasks::Task<> CheckLoop(
      engine::scene::Ref<RewardedPlacementVisibilityTracker> self,
      engine::tasks::CancellationToken token);
  void Check();

  EAdPlacement _placement = EAdPlacement::None;
  engine::scene::Ref<engine::ui::Image> _imageChecker;
  engine::tasks::CancellationSource _cts;
  engine::scene::Ref<engine::ui::CanvasGroup> _parentCanvas;
  bool isVisible = false;
  IAdsService* _adsService = nullptr;
  std::string _extraData;
  bool ready_ = false;  // the image and the ads service were found
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ads
