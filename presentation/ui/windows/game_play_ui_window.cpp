/*
 * Drives the gameplay window, which opens either on the start panel with the stick off or straight
 * in play with the stick on. EnsureInited finds the services that Show then uses to subscribe, set
 * the time scale and report the attempt. A press on start moves from the first state to the
 * second. The settings button slows time and leaves behind an action that reopens this window in
 * the state it had. Hide drops the bus subscription and the settings listener but keeps the start
 * panel's handler.
 */
#include "presentation/ui/windows/game_play_ui_window.h"

#include "core/event_bus/bus_events.h"
#include "engine/ecs/ecs_world.h"
#include "engine/serial/fields.h"
#include "engine/ui/selectable.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_service.h"
#include "presentation/input/virtual_game_pad.h"
#include "presentation/ui/currency_animator.h"
#include "presentation/ui/hud/gameplay_panel.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/widgets/start_game_panel.h"
#include "presentation/ui/windows/settings_ui_window.h"
#include "presentation/ui/windows/window_steps.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::ui::windows {

using core::ServiceLocator;
using Steps = analytics::FunnelStepsConstantsInitialOnboarding;

namespace {
constexpr int kExpCoins = 10;
// At this scale ten real seconds are one second of scaled game time.
constexpr float kSettingsTimeScale = 0.1f;

// Looks the service up on each call, because the settings back action runs when the window's own
// pointers may be gone. Without a player service the speed is the normal 1.0.
float BaseTimeScale() {
  player::PlayerService* player = nullptr;
  return ServiceLocator::TryGet(player) ? player->baseTimeScale : 1.0f;
}
engine::ecs::EcsWorld* GameWorld() {
  engine::ecs::EcsWorld* world = nullptr;
  ServiceLocator::TryGet(world);
  return world;
}
}  // namespace

void GamePlayUIWindow::DeclareFields(engine::serial::Fields<GamePlayUIWindow>& f) {
  f.Add("_currencyAnimator", &GamePlayUIWindow::_currencyAnimator)
      .Add("_startGamePanel", &GamePlayUIWindow::_startGamePanel)
      .Add("_gameplayPanel", &GamePlayUIWindow::_gameplayPanel)
      .Add("_settingsButton", &GamePlayUIWindow::_settingsButton);
}

void GamePlayUIWindow::EnsureInited() {
  UIWindowBase::EnsureInited();
  _eventBus = missing_.Service<core::EventBus>(*this, "EventBus");
  _playerService = missing_.Service<player::PlayerService>(*this, "PlayerService");
  _itemsService = missing_.Service<core::items::ItemsService>(*this, "ItemsService");
  _world = missing_.Service<engine::ecs::EcsWorld>(*this, "EcsWorld");
  // A level without an on-screen stick, or a test world without analytics, goes on without.
  ServiceLocator::TryGet(_virtualGamePad);
  ServiceLocator::TryGet(_analyticsService);
  ServiceLocator::TryGet(_analyticsData);
  _disposables.Clear();
}

void GamePlayUIWindow::Show(std::shared_ptr<ui_system::UIWindowParameters> parameters) {
  UIWindowBase::Show(parameters);
  _windowParameters = ui_system::ParametersAs<WindowParameters>(parameters);
  PrepareWindowState();
  if (_eventBus) {
    // The handler captures this, so the subscription has to be dropped when the window hides;
    // Dispose does that through _disposables.
    _disposables.Add(_eventBus->SubSingleton<core::ecs::events::PlayerExpChangedEvent>(
        [this](core::ecs::events::PlayerExpChangedEvent) { OnExpChanged(); }));
  }
  if (missing_.Require(static_cast<bool>(_settingsButton), *this, "_settingsButton")) {
    // A repeated Show replaces the old listener, so one click opens the settings once.
    if (settingsListener_ != 0) _settingsButton->onClick.RemoveListener(settingsListener_);
    settingsListener_ =
        _settingsButton->onClick.AddListener([this] { HandleSettingsButtonClick(); });
  }
  // Once per window: the handler stays with the panel, which lives and dies with the window.
  if (_startGamePanel && !startSubscribed_) {
    _startGamePanel->StartButtonClicked.Subscribe([this] { HandleGameStart(); });
    startSubscribed_ = true;
  }
  // Also ends a slowdown left over from the settings window.
  RequestTimeScale(_world, _playerService ? _playerService->baseTimeScale : 1.0f);
  SendAttemptStartStep();
}

void GamePlayUIWindow::PrepareWindowState() {
  const bool start = _windowParameters && _windowParameters->ShowStartPanel;
  // The single & evaluates both sides, so two missing panels are both reported; && would stop at
  // the first. If either is missing, neither panel is touched, but the stick is still set.
  const bool panels =
      missing_.Require(static_cast<bool>(_startGamePanel), *this, "_startGamePanel") &
      missing_.Require(static_cast<bool>(_gameplayPanel), *this, "_gameplayPanel");
  if (start) {
    // The stick stays off until HandleGameStart turns it on, so the player cannot move behind the
    // start panel.
    SetGamePadActive(false);
    if (panels) {
      _gameplayPanel->Hide(true);
      _startGamePanel->Show();
    }
  } else {
    if (panels) _startGamePanel->Hide(true);
    SetGamePadActive(true);
    if (panels) _gameplayPanel->Show();
  }
}

void GamePlayUIWindow::SetGamePadActive(bool active) {
  if (_virtualGamePad) _virtualGamePad->SetIsActive(active);
}

void GamePlayUIWindow::SendAttemptStartStep() {
  // The later click is tested first because earlier steps stay recorded. After the second restart
  // both D0215 and D0113 are present, and testing D0113 first would report attempt 2 again instead
  // of attempt 3. With neither recorded this is the first attempt and nothing is sent.
  if (StepRecorded(_analyticsData, Steps::D0215ClickRestartAttempt)) {
    SendStep(_analyticsService, _analyticsData, Steps::D0301Attempt3Start, true);
  } else if (StepRecorded(_analyticsData, Steps::D0113ClickRestartAttempt)) {
    SendStep(_analyticsService, _analyticsData, Steps::D0201Attempt2Start, true);
  }
}

void GamePlayUIWindow::OnExpChanged() {
  if (missing_.Require(static_cast<bool>(_currencyAnimator), *this, "_currencyAnimator")) {
    // Plays the same 10 coins for every event, whatever the size of the change; the event's
    // content is not read.
    _currencyAnimator->PlayCurrency(kExpCoins);
  }
}

void GamePlayUIWindow::HandleGameStart() {
  if (_startGamePanel) _startGamePanel->Hide(false);
  if (_gameplayPanel) _gameplayPanel->Show();
  SetGamePadActive(true);
  if (_playerService && _itemsService) {
    // Notes the money held as play begins, so that later amounts can be compared with it.
    _playerService->MoneyOnStart = _itemsService->GetAmount(core::items::ItemType::Money);
  }
  // The tap is reported only once the second attempt's start is recorded, so a tap in the first
  // attempt sends nothing.
  if (StepRecorded(_analyticsData, Steps::D0201Attempt2Start)) {
    SendStep(_analyticsService, _analyticsData, Steps::D0205ClickTapToStart);
  }
}

void GamePlayUIWindow::HandleSettingsButtonClick() {
  RequestTimeScale(_world, kSettingsTimeScale);
  // Read before the settings window is asked for, while the panel still shows its real state. The
  // action keeps a copy: if the start panel was open, going back passes true and
  // PrepareWindowState opens it again with the stick off.
  const bool startPanelActive = _startGamePanel && _startGamePanel->IsActive();
  auto* provider = ui_system::UIWindowsProvider::Instance();
  if (!provider) return;
  auto parameters = std::make_shared<SettingsUIWindow::WindowParameters>();
  // Runs after this window is gone: it holds nothing of it.
  parameters->BackButtonAction = [startPanelActive] {
    if (auto* p = ui_system::UIWindowsProvider::Instance()) {
      p->ShowWindowSafe<GamePlayUIWindow>(true,
                                          std::make_shared<WindowParameters>(startPanelActive));
    }
    // Stands outside the provider check, so time returns to its base speed even when the window
    // cannot be reopened. The world is looked up afresh for the same reason as the provider.
    RequestTimeScale(GameWorld(), BaseTimeScale());
  };
  provider->ShowWindowSafe<SettingsUIWindow>(true, parameters);
}

void GamePlayUIWindow::Hide() {
  UIWindowBase::Hide();
  Dispose();
}

// Can be called repeatedly, since the id is cleared. The start panel's subscription is left alone:
// startSubscribed_ stays true, so the next Show would not add it again.
void GamePlayUIWindow::Dispose() {
  if (_settingsButton && settingsListener_ != 0) {
    _settingsButton->onClick.RemoveListener(settingsListener_);
  }
  settingsListener_ = 0;
  _disposables.Clear();
}

}  // namespace tarnwell::ui::windows
