/*
 * Shows the reward on the win screen and turns a click on the continue button into a level load,
 * with an interstitial in between when one is ready. Show prepares what the click needs: the
 * listener, the ads service and a new load command. Hide takes the listener off again.
 */
#include "presentation/ui/windows/game_win_ui_window.h"

#include <string>

#include "core/levels/load_level_command.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "telemetry/ads/i_ads_service.h"

namespace tarnwell::ui::windows {

GameWinUIWindow::GameWinUIWindow() = default;
GameWinUIWindow::~GameWinUIWindow() = default;

void GameWinUIWindow::DeclareFields(engine::serial::Fields<GameWinUIWindow>& f) {
  f.Add("_continueButton", &GameWinUIWindow::_continueButton)
      .Add("_rewardAmount", &GameWinUIWindow::_rewardAmount);
}

void GameWinUIWindow::Show(std::shared_ptr<ui_system::UIWindowParameters> parameters) {
  UIWindowBase::Show(parameters);
  _windowParameters = ui_system::ParametersAs<WindowParameters>(parameters);
  // Show may run again without a Hide between. Dropping the old listener first keeps one click
  // from calling the handler twice.
  RemoveListener();
  if (missing_.Require(static_cast<bool>(_continueButton), *this, "_continueButton")) {
    continueListener_ =
        _continueButton->onClick.AddListener([this] { HandleContinueButtonClick(); });
  }
  _adsService = missing_.Service<ads::IAdsService>(*this, "IAdsService");
  _continueCommand = std::make_shared<core::levels::LoadLevelCommand>();
  UpdateView();
}

void GameWinUIWindow::UpdateView() {
  // Without parameters the text becomes 0 instead of keeping the amount of an earlier show.
  const std::int32_t reward = _windowParameters ? _windowParameters->Reward : 0;
  if (missing_.Require(static_cast<bool>(_rewardAmount), *this, "_rewardAmount")) {
    _rewardAmount->SetText(std::to_string(reward));
  }
}

void GameWinUIWindow::Hide() {
  UIWindowBase::Hide();
  RemoveListener();
}

void GameWinUIWindow::RemoveListener() {
  // An id of 0 means no listener is held. The id is cleared even when the button is gone, so
  // repeated calls do nothing.
  if (_continueButton && continueListener_ != 0) {
    _continueButton->onClick.RemoveListener(continueListener_);
  }
  continueListener_ = 0;
}

void GameWinUIWindow::HandleContinueButtonClick() {
  constexpr auto placement = ads::EAdPlacement::InterstitialPlayerDied;
  // With no ads service or no advert ready, the level loads at once, so continuing never depends
  // on adverts.
  if (_adsService && _adsService->IsInterstitialReady(placement)) {
    // The advert may end after this window is gone: the completion holds the command only.
    _adsService->ShowInterstitial(placement, [command = _continueCommand] {
      if (command) command->Execute();
    });
  } else {
    Continue();
  }
}

void GameWinUIWindow::Continue() {
  if (_continueCommand) _continueCommand->Execute();
}

}  // namespace tarnwell::ui::windows
