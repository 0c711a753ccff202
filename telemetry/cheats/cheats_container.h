#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "engine/sdk/debug_panel.h"
#include "engine/ui/ui_event.h"

namespace engine::ecs {
class EcsWorld;
}
namespace engine::scene {
class World;
}
namespace tarnwell::core {
class EventBus;
namespace configs {
struct GameConfig;
}
}  // namespace tarnwell::core

namespace tarnwell::cheats {

// The debug panel's options over the live game: the monster's size level and scores, win, lose,
// the first tutorial again, and wiping every saved record. It keeps no state: every option
// reads and writes the world as it stands. Changes are told two frames later, once the size
// system has applied them.
class CheatsContainer final : public core::IInitializableService,
                              public engine::sdk::DebugOptionContainer,
                              public std::enable_shared_from_this<CheatsContainer> {
 public:
  static constexpr std::int32_t kMaxSize = 999;
  static constexpr const char* kFirstTutorial = "FirstTutorial";

  // The debug panel is the one made for `sceneWorld`, when there is one.
  explicit CheatsContainer(engine::scene::World* sceneWorld = nullptr);

  // Joins the debug panel and takes the world, the configuration and the event bus. Not an
  // option of the panel.
  void Initialize() override;
  std::vector<engine::sdk::DebugOption> DebugOptions() override;

  std::int32_t Size();
  void SetSize(std::int32_t value);
  std::int32_t Score();
  void SetScore(std::int32_t value);
  std::int32_t ScoreOnStage();
  void SetScoreOnStage(std::int32_t value);
  void Win();
  void Lose();
  void ResetTutor();
  void ClearSavedData();

  // The standard property-changed event (sender, property name).
  int AddPropertyChangedListener(std::function<void(CheatsContainer&, const std::string&)> f);
  void RemovePropertyChangedListener(int id);

  void OnPropertyChanged(const std::string& name);

 private:
  void OnPropertyChangedAsync(std::string name);
  void HidePanel();
  int FirstPlayer();
  template <class F>
  void ForEachPlayer(F&& f);

  engine::scene::World* sceneWorld_;
  engine::ecs::EcsWorld* _world = nullptr;
  core::EventBus* _eventBus = nullptr;
  core::configs::GameConfig* _gameConfig = nullptr;
  engine::ui::UIEvent<CheatsContainer&, const std::string&> InterfacePropertyChangedEventHandler;
};

}  // namespace tarnwell::cheats
