/*
 * Declares the in-game window, which takes the show and hide cycle of UIWindowBase and adds
 * references to scene objects, plain pointers to game services and a set of event-bus
 * subscriptions. The start panel is chosen per show, through the parameters handed to Show. When
 * the object is destroyed, OnDestroy leads to Dispose, which callers may also reach directly. The
 * services are only forward-declared, so a source file that calls them must include their headers
 * itself.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "presentation/ui/ui_references.h"
#include "presentation/ui/ui_window_base.h"

namespace engine::ecs {
class EcsWorld;
}
namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Button;
}
namespace quillast::analytics {
class AnalyticsService;
}
namespace tarnwell::analytics {
class AnalyticsPlayerData;
}
namespace tarnwell::core::items {
class ItemsService;
}
namespace tarnwell::input {
class VirtualGamePad;
}
namespace tarnwell::player {
class PlayerService;
}
namespace tarnwell::ui_system {
class CurrencyAnimator;
}

namespace tarnwell::ui {
class GameplayPanel;
class StartGamePanel;
}  // namespace tarnwell::ui

namespace tarnwell::ui::windows {

// The in-game screen: the start panel before an attempt, the gameplay panel with the on-screen
// gamepad during one. Every show asks the time scale back to the player's base and sends the
// attempt's onboarding step when one is due.
class GamePlayUIWindow final : public ui_system::UIWindowBase {
 public:
  class WindowParameters : public ui_system::UIWindowParameters {
   public:
    // Explicit, so a bare bool never turns into window parameters by accident. Without an argument
    // the start panel is not asked for.
    explicit WindowParameters(bool showStartPanel = false) : ShowStartPanel(showStartPanel) {}
    bool ShowStartPanel = false;
  };

  void EnsureInited() override;
  void Show(std::shared_ptr<ui_system::UIWindowParameters> windowParameters) override;
  void Hide() override;
  void Dispose();

  void HandleGameStart();
  void HandleSettingsButtonClick();
  void OnExpChanged();

  static void DeclareFields(engine::serial::Fields<GamePlayUIWindow>& fields);

 protected:
  // Dispose is public too, so it can run twice on one window and has to tolerate a second call.
  void OnDestroy() override { Dispose(); }

 private:
  void PrepareWindowState();
  void SetGamePadActive(bool active);
  void SendAttemptStartStep();

  engine::scene::Ref<ui_system::CurrencyAnimator> _currencyAnimator;
  engine::scene::Ref<StartGamePanel> _startGamePanel;
  engine::scene::Ref<GameplayPanel> _gameplayPanel;
  engine::scene::Ref<engine::ui::Button> _settingsButton;

  // The plain pointers from here to _analyticsData own nothing: they start null, and destroying
  // the window leaves their objects alone.
  input::VirtualGamePad* _virtualGamePad = nullptr;
  core::EventBus* _eventBus = nullptr;
  engine::ecs::EcsWorld* _world = nullptr;
  player::PlayerService* _playerService = nullptr;
  core::items::ItemsService* _itemsService = nullptr;
  quillast::analytics::AnalyticsService* _analyticsService = nullptr;
  analytics::AnalyticsPlayerData* _analyticsData = nullptr;
  std::shared_ptr<WindowParameters> _windowParameters;
  ui_system::BusSubscriptions _disposables;
  int settingsListener_ = 0;
  bool startSubscribed_ = false;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui::windows
