/*
 * Holds the lose screen's state: references filled from serialized fields, services looked up
 * again at each Show, and the parameters, command and listener ids of the current showing.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "engine/ecs/ecs_pool.h"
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
class Text;
}  // namespace engine::ui
namespace quillast::analytics {
class AnalyticsService;
}
namespace tarnwell::ads {
class IAdsService;
}
namespace tarnwell::analytics {
class AnalyticsPlayerData;
}
namespace tarnwell::core::ecs::player {
struct RespawnPlayerComp;
}
namespace tarnwell::core::levels {
class LoadLevelCommand;
}
namespace tarnwell::ui_system {
class UIWindowsProvider;
}

namespace tarnwell::ui::windows {

// The lose screen: the attempt's reward and a continue button that reloads the level behind
// the transition window. Its ads button (a resurrect for a rewarded advert) is hidden.
class GameOverUIWindow final : public ui_system::UIWindowBase {
 public:
  class WindowParameters : public ui_system::UIWindowParameters {
   public:
    // Copied from the game over event by the code that opens the window.
    std::int32_t Reward = 0;
  };

  GameOverUIWindow();
  ~GameOverUIWindow() override;

  void Show(std::shared_ptr<ui_system::UIWindowParameters> windowParameters) override;
  void Hide() override;
  void HandleContinueButtonClick();
  // Does nothing without an ads service.
  void HandleAdsButtonClick();
  void Continue();

  static void DeclareFields(engine::serial::Fields<GameOverUIWindow>& fields);

 private:
  void UpdateView();
  // Safe to repeat: it skips buttons that have no listener and resets the ids.
  void RemoveListeners();

  engine::scene::Ref<engine::ui::Button> _continueButton;
  engine::scene::Ref<engine::ui::Button> _adsButton;
  engine::scene::Ref<engine::ui::Text> _rewardAmount;
  // The service pointers here are not owned and are set in Show. They can be null, so each use has
  // to allow for that.
  ads::IAdsService* _adsService = nullptr;
  engine::ecs::EcsWorld* _world = nullptr;
  ui_system::UIWindowsProvider* _windowsProvider = nullptr;
  quillast::analytics::AnalyticsService* _analyticsService = nullptr;
  analytics::AnalyticsPlayerData* _analyticsData = nullptr;
  // Points into _world and must not be used once that world is gone.
  engine::ecs::EcsPool<core::ecs::player::RespawnPlayerComp>* _respawnPool = nullptr;
  // Null when there are no usable parameters; the reward is then shown as 0.
  std::shared_ptr<WindowParameters> _windowParameters;
  // Created anew by Show, so it is null before the first showing.
  std::shared_ptr<core::levels::LoadLevelCommand> _continueCommand;
  // Ids returned by AddListener; 0 means nothing is attached.
  int continueListener_ = 0, adsListener_ = 0;
  ui_system::MissingReferences missing_;
};

}  // namespace tarnwell::ui::windows
