/*
 * Declares the win screen, whose working state is renewed by each Show and whose two continue
 * methods differ in whether an advert may come first. The load command is held by shared pointer
 * so that it can outlive the window.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "presentation/ui/ui_references.h"
#include "presentation/ui/ui_window_base.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace tarnwell::ads {
class IAdsService;
}
namespace tarnwell::core::levels {
class LoadLevelCommand;
}

namespace tarnwell::ui::windows {

// The win screen: the reward and a continue button that reloads the level, after an
// interstitial advert when one is ready.
class GameWinUIWindow final : public ui_system::UIWindowBase {
 public:
  class WindowParameters : public ui_system::UIWindowParameters {
   public:
    std::int32_t Reward = 0;
  };

  GameWinUIWindow();
  ~GameWinUIWindow() override;

  void Show(std::shared_ptr<ui_system::UIWindowParameters> windowParameters) override;
  void Hide() override;
  void HandleContinueButtonClick();
  // Runs the command directly, without an advert. Before the first Show there is no command and
  // the call does nothing.
  void Continue();

  static void DeclareFields(engine::serial::Fields<GameWinUIWindow>& fields);

 private:
  void UpdateView();
  void RemoveListener();

  engine::scene::Ref<engine::ui::Button> _continueButton;
  engine::scene::Ref<engine::ui::Text> _rewardAmount;
  // Not owned, and null until Show looks it up.
  ads::IAdsService* _adsService = nullptr;
  std::shared_ptr<WindowParameters> _windowParameters;
  std::shared_ptr<core::levels::LoadLevelCommand> _continueCommand;
  int continueListener_ = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui::windows
