/*
 * Drives a progress display and two ways to finish it early. Awake looks up the services and wires
 * both buttons, whose handlers spend a ticket or show a rewarded advert; success on either path
 * ends in SetForceFinish(true), which calls the OnForceFinish hook. A missing reference is
 * reported through missing_ and only its own step is skipped.
 */
#include "presentation/ui/hud/rob_boost_panel.h"

#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/text_format.h"
#include "gameplay/items/items_service.h"
#include "telemetry/ads/i_ads_service.h"

namespace tarnwell::ui {

using core::items::ItemType;

void RobBoostPanel::DeclareFields(engine::serial::Fields<RobBoostPanel>& f) {
  f.Add("_progressImage", &RobBoostPanel::_progressImage)
      .Add("_progressFormat", &RobBoostPanel::_progressFormat)
      .Add("_progressText", &RobBoostPanel::_progressText)
      .Add("_adsButton", &RobBoostPanel::_adsButton)
      .Add("_ticketButton", &RobBoostPanel::_ticketButton);
}

void RobBoostPanel::Awake() {
  adsService = missing_.Service<ads::IAdsService>(*this, "IAdsService");
  items = missing_.Service<core::items::ItemsService>(*this, "ItemsService");
  if (missing_.Require(static_cast<bool>(_adsButton), *this, "_adsButton")) {
    _adsButton->onClick.AddListener([this] { HandleAdsButtonClick(); });
  }
  if (missing_.Require(static_cast<bool>(_ticketButton), *this, "_ticketButton")) {
    _ticketButton->onClick.AddListener([this] { HandleSkipForTicketButtonClick(); });
  }
  UpdateButtonsState();
}

// Both listeners capture a raw this, so they must not outlive the panel.
void RobBoostPanel::OnDestroy() {
  if (_adsButton) _adsButton->onClick.RemoveAllListeners();
  if (_ticketButton) _ticketButton->onClick.RemoveAllListeners();
}

float RobBoostPanel::Progress() const {
  return _progressImage ? _progressImage->FillAmount() : 0.0f;
}

void RobBoostPanel::SetProgress(float value) {
  if (missing_.Require(static_cast<bool>(_progressImage), *this, "_progressImage")) {
    _progressImage->SetFillAmount(value);
  }
  if (!missing_.Require(static_cast<bool>(_progressText), *this, "_progressText")) return;
  // The product is taken in double and ties go to even: 0.125 gives 12.5 and shows 12, while 0.375
  // gives 37.5 and shows 38.
  const std::int64_t percent = engine::ui::RoundHalfToEven(static_cast<double>(value) * 100.0);
  auto text = engine::ui::TryFormat(_progressFormat, {percent});
  // A format that does not parse falls back to the bare number, so the text still follows the
  // progress.
  if (!text) {
    missing_.ReportOnce(*this, "_progressFormat",
                        "_progressFormat '" + _progressFormat + "' does not parse");
    text = std::to_string(percent);
  }
  _progressText->SetText(*text);
}

void RobBoostPanel::SetForceFinish(bool value) {
  // Stored before the hook runs, so an override already reads ForceFinish() as true.
  forceFinish_ = value;
  if (value) OnForceFinish();
}

void RobBoostPanel::UpdateButtonsState() {
  // A ticket takes precedence: the advert button appears only without one, and then only if a
  // rewarded advert is ready.
  const bool has = items && items->HasEnough(ItemType::Ticket, 1);
  if (_ticketButton) _ticketButton->GetGameObject().SetActive(has);
  if (_adsButton) {
    const bool ready =
        !has && adsService && adsService->IsRewardedReady(ads::EAdPlacement::RewardedRobBoost);
    _adsButton->GetGameObject().SetActive(ready);
  }
}

void RobBoostPanel::HandleSkipForTicketButtonClick() {
  if (items &&
      items->TrySpend(ItemType::Ticket, 1, core::items::EResourceChangePlacement::None, true)) {
    SetForceFinish(true);
  }
}

void RobBoostPanel::HandleAdsButtonClick() {
  if (!adsService) return;
  // The advert may end after the panel is gone, so the callback tests this Ref instead of using a
  // raw this.
  const engine::scene::Ref<RobBoostPanel> self(this);
  adsService->ShowRewarded(
      [self](ads::EAdViewResult result) {
        if (self && result == ads::EAdViewResult::Viewed) self->SetForceFinish(true);
      },
      ads::EAdPlacement::RewardedRobBoost);
}

}  // namespace tarnwell::ui
