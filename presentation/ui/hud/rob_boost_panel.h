#pragma once

#include <string>

#include "engine/scene/component.h"
#include "presentation/ui/ui_references.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace tarnwell::ads {
class IAdsService;
}
namespace tarnwell::core::items {
class ItemsService;
}

namespace tarnwell::ui {

// What the theft and robbery progress panels share: the progress display and the two paid
// finishes, for one ticket or for a rewarded advert. The buttons are decided once, at creation.
class RobBoostPanel : public engine::scene::Behaviour {
 public:
  float Progress() const;
  // Fill amount = value; the text shows value x 100 rounded, a tie to the even integer.
  void SetProgress(float value);
  bool ForceFinish() const { return forceFinish_; }
  void SetForceFinish(bool value);

  void UpdateButtonsState();
  void HandleSkipForTicketButtonClick();
  void HandleAdsButtonClick();

  static void DeclareFields(engine::serial::Fields<RobBoostPanel>& fields);

 protected:
  void Awake() override;
  void OnDestroy() override;
  // After a paid finish set ForceFinish.
  virtual void OnForceFinish() {}

  engine::scene::Ref<engine::ui::Image> _progressImage;
  std::string _progressFormat = "{0}%";
  engine::scene::Ref<engine::ui::Text> _progressText;
  engine::scene::Ref<engine::ui::Button> _adsButton;
  engine::scene::Ref<engine::ui::Button> _ticketButton;
  ads::IAdsService* adsService = nullptr;
  core::items::ItemsService* items = nullptr;
  ui_system::MissingReferences missing_;

 private:
  bool forceFinish_ = false;
};

}  // namespace tarnwell::ui
