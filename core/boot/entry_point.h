#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/boot/boot_lists.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace quillast::analytics {
class AnalyticsService;
}
namespace tarnwell::analytics {
class AnalyticsHelperService;
class AnalyticsPlayerData;
}  // namespace tarnwell::analytics

namespace tarnwell::core {

namespace configs {
class SceneConfig;
struct GameConfig;
}  // namespace configs

// The boot scene's start: prepares the platform services, migrates the save, registers the
// long-lived services, reads the configuration, then loads the first level and destroys its own
// object. Loading starts only once every start-up step has finished and no window it showed is
// still on its way in.
class EntryPoint final : public engine::scene::Behaviour {
 public:
  // Resource path of the shipped configuration.
  std::string _gameConfig = "Configs/GameConfig";
  engine::scene::Ref<configs::SceneConfig> _sceneConfig;
  float _timeout = 5.0f;
  // Resource path of the analytics event tables.
  std::string eventsContainer = "Analytics/EventsContainer";
  // Set up by the analytics steps.
  std::shared_ptr<quillast::analytics::AnalyticsService> _analyticsService;
  tarnwell::analytics::AnalyticsPlayerData* _analyticsPlayerData = nullptr;
  std::shared_ptr<tarnwell::analytics::AnalyticsHelperService> _analyticsHelperService;

  // Other step lists; only before the component wakes.
  void SetSteps(std::vector<BootStep> startUp, std::vector<BootStep> gameLoaded);

  // The configuration, read when start-up begins.
  const std::shared_ptr<configs::GameConfig>& GameConfig() const { return gameConfig_; }

  // A start-up step that shows a window asks loading to wait for it; the window's shown action
  // calls OnTransitionScreenUIWindowShown.
  void WaitForTransitionWindow() { transitionPending_ = true; }
  void OnTransitionScreenUIWindowShown();

  bool StartUpFinished() const { return startUpFinished_; }
  bool LoadingStarted() const { return loadingStarted_; }

  static void DeclareFields(engine::serial::Fields<EntryPoint>& fields);

 protected:
  void Awake() override;

 private:
  static engine::tasks::Task<> StartUp(engine::scene::Ref<EntryPoint> self);
  static engine::tasks::Task<> StartLoading(engine::scene::Ref<EntryPoint> self);
  static engine::tasks::Task<> OnGameLoaded(engine::scene::Ref<EntryPoint> self);
  static engine::tasks::Task<> RunSteps(engine::scene::Ref<EntryPoint> self,
                                        const std::vector<BootStep>& steps);
  void TryStartLoading();
  bool IsLoading();

  std::vector<BootStep> startUpSteps_;
  std::vector<BootStep> gameLoadedSteps_;
  std::shared_ptr<configs::GameConfig> gameConfig_;
  float _timeoutTimer = 0.0f;
  bool startUpFinished_ = false;
  bool transitionPending_ = false;
  bool loadingStarted_ = false;
};

}  // namespace tarnwell::core
