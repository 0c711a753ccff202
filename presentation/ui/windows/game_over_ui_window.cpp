/*
 * Runs the lose screen from Show to Hide: Show attaches the buttons, looks up the services,
 * prepares the reload command, fills in the reward and reports the screen. Continue reports the
 * restart and executes that command. The advert path instead asks for a respawn and goes back to
 * the gameplay window. Which funnel steps are sent depends on whether the second attempt's start
 * is already recorded.
 */
#include "presentation/ui/windows/game_over_ui_window.h"

#include <string>

#include "core/levels/load_level_command.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/monster/player_components.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/windows/game_play_ui_window.h"
#include "presentation/ui/windows/window_steps.h"
#include "telemetry/ads/i_ads_service.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::ui::windows {

using core::ServiceLocator;
using core::ecs::player::RespawnPlayerComp;
using Steps = analytics::FunnelStepsConstantsInitialOnboarding;

GameOverUIWindow::GameOverUIWindow() = default;
GameOverUIWindow::~GameOverUIWindow() = default;

void GameOverUIWindow::DeclareFields(engine::serial::Fields<GameOverUIWindow>& f) {
  f.Add("_continueButton", &GameOverUIWindow::_continueButton)
      .Add("_adsButton", &GameOverUIWindow::_adsButton)
      .Add("_rewardAmount", &GameOverUIWindow::_rewardAmount);
}

void GameOverUIWindow::Show(std::shared_ptr<ui_system::UIWindowParameters> parameters) {
  UIWindowBase::Show(parameters);
  _windowParameters = ui_system::ParametersAs<WindowParameters>(parameters);
  // Show may come twice without a Hide between. Without this the earlier handlers would stay
  // attached and one click would run Continue twice.
  RemoveListeners();
  if (missing_.Require(static_cast<bool>(_continueButton), *this, "_continueButton")) {
    continueListener_ =
        _continueButton->onClick.AddListener([this] { HandleContinueButtonClick(); });
  }
  if (missing_.Require(static_cast<bool>(_adsButton), *this, "_adsButton")) {
    adsListener_ = _adsButton->onClick.AddListener([this] { HandleAdsButtonClick(); });
  }
  _adsService = missing_.Service<ads::IAdsService>(*this, "IAdsService");
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  _windowsProvider = missing_.Service<ui_system::UIWindowsProvider>(*this, "UIWindowsProvider");
  ServiceLocator::TryGet(_analyticsService);
  ServiceLocator::TryGet(_analyticsData);
  // The pool belongs to the world, so it is taken again together with it; without a world the
  // advert's completion adds no respawn.
  _respawnPool = _world ? &_world->GetPool<RespawnPlayerComp>() : nullptr;
  _continueCommand = std::make_shared<core::levels::LoadLevelCommand>();
  UpdateView();
  SendAttemptEndScreen(_analyticsService, "screen_view");
  // Until the start of attempt 2 is recorded this counts as the first attempt and sends D0112;
  // from then on it sends D0214. Continue makes the same choice for its click step.
  const bool second = StepRecorded(_analyticsData, Steps::D0201Attempt2Start);
  SendStep(_analyticsService, _analyticsData,
           second ? Steps::D0214RewardScreenLoaded : Steps::D0112RewardScreenLoaded);
}

void GameOverUIWindow::UpdateView() {
  // Opened without parameters, the window shows a reward of 0.
  const std::int32_t reward = _windowParameters ? _windowParameters->Reward : 0;
  if (missing_.Require(static_cast<bool>(_rewardAmount), *this, "_rewardAmount")) {
    _rewardAmount->SetText(std::to_string(reward));
  }
  // The listener is attached all the same, so making the button's object active is enough to bring
  // the advert path back.
  if (_adsButton) _adsButton->GetGameObject().SetActive(false);
  if (_continueButton) _continueButton->GetGameObject().SetActive(true);
}

void GameOverUIWindow::Hide() {
  UIWindowBase::Hide();
  RemoveListeners();
}

void GameOverUIWindow::RemoveListeners() {
  // An id of 0 means not attached. Both ids are cleared at the end, so Show and Hide can call this
  // in any order and any number of times.
  if (_continueButton && continueListener_ != 0) {
    _continueButton->onClick.RemoveListener(continueListener_);
  }
  if (_adsButton && adsListener_ != 0) _adsButton->onClick.RemoveListener(adsListener_);
  continueListener_ = adsListener_ = 0;
}

void GameOverUIWindow::HandleContinueButtonClick() {
  Continue();
}

void GameOverUIWindow::Continue() {
  SendAttemptEndScreen(_analyticsService, "choose_restart");
  const bool second = StepRecorded(_analyticsData, Steps::D0201Attempt2Start);
  SendStep(_analyticsService, _analyticsData,
           second ? Steps::D0215ClickRestartAttempt : Steps::D0113ClickRestartAttempt, true);
  // Executed last, so the analytics calls are made before the level reload is asked for.
  if (_continueCommand) _continueCommand->Execute();
}

void GameOverUIWindow::HandleAdsButtonClick() {
  if (!_adsService) return;
  // The advert may end after this window is gone: the completion holds only the game world,
  // which lives for the whole run.
  _adsService->ShowRewarded(
      [world = _world, pool = _respawnPool](ads::EAdViewResult result) {
        // Only an advert with the result Viewed earns the respawn; any other result changes
        // nothing here.
        if (result != ads::EAdViewResult::Viewed) return;
        // The world is tested when the advert ends, not when it starts, because it may have been
        // shut down in between.
        if (world && pool && world->IsAlive()) {
          pool->Add(world->NewEntity()) = {core::ecs::player::RespawnType::Resurrect, 0.0f};
        }
        if (auto* provider = ui_system::UIWindowsProvider::Instance()) {
          // Passes no parameters: GamePlayUIWindow opens its start panel only when parameters ask
          // for it, so play resumes directly.
          provider->ShowWindowSafe<GamePlayUIWindow>(true);
        }
      },
      ads::EAdPlacement::RewardedResurrect);
}

}  // namespace tarnwell::ui::windows
