/*
 * Drives the boot as a chain of coroutines: waking reads the configuration and runs the start-up
 * steps, and loading then runs the second list of steps. Two events can open the way to loading,
 * the end of start-up and the report that a window is shown, and both go through one gate that
 * lets it begin once. The coroutines hold the component by Ref and look it up again after waiting,
 * since it may be destroyed in between.
 */
#include "core/boot/entry_point.h"

#include <stdexcept>

#include "core/config/game_config.h"
#include "core/config/scene_config.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_start.h"

namespace tarnwell::core {

using engine::scene::Ref;

namespace {

// Throws on a malformed path or a missing file. StartUp calls it before its first step, so a
// failure here means that no step runs and loading does not begin.
std::shared_ptr<configs::GameConfig> ReadGameConfig(engine::scene::Resources& resources,
                                                    const std::string& path) {
  if (auto why = engine::scene::Resources::CheckPath(path)) {
    throw std::runtime_error("EntryPoint: _gameConfig " + *why);
  }
  const auto file = resources.FindFile(path, {".json"});
  if (!file) throw std::runtime_error("EntryPoint: configuration '" + path + "' not found");
  return std::make_shared<configs::GameConfig>(configs::LoadGameConfig(*file));
}

}  // namespace

void EntryPoint::DeclareFields(engine::serial::Fields<EntryPoint>& fields) {
  fields.Add("_gameConfig", &EntryPoint::_gameConfig)
      .Add("_sceneConfig", &EntryPoint::_sceneConfig)
      .Add("_timeout", &EntryPoint::_timeout)
      .Add("eventsContainer", &EntryPoint::eventsContainer);
}

void EntryPoint::SetSteps(std::vector<BootStep> startUp, std::vector<BootStep> gameLoaded) {
  startUpSteps_ = std::move(startUp);
  gameLoadedSteps_ = std::move(gameLoaded);
}

void EntryPoint::Awake() {
  // The default lists apply only when both are empty. With one start-up step set and no
  // game-loaded steps, the second list stays empty instead of being filled with defaults.
  if (startUpSteps_.empty() && gameLoadedSteps_.empty()) {
    startUpSteps_ = StartUpSteps();
    gameLoadedSteps_ = GameLoadedSteps();
  }
  StartUp(Ref<EntryPoint>(this)).Forget();
}

// The caller must keep the list alive until this finishes, because it is held by reference across
// every wait. Both callers pass a copy local to their own coroutine, which outlives the component.
engine::tasks::Task<> EntryPoint::RunSteps(Ref<EntryPoint> self,
                                           const std::vector<BootStep>& steps) {
  for (const BootStep& step : steps) {
    EntryPoint* boot = self.Get();
    // A step may have destroyed the component, in which case the remaining steps are skipped.
    if (!boot) co_return;
    auto running = step.Run(*boot);
    co_await running;
  }
}

engine::tasks::Task<> EntryPoint::StartUp(Ref<EntryPoint> self) {
  self->gameConfig_ = ReadGameConfig(self->GetWorld().GetResources(), self->_gameConfig);
  const std::vector<BootStep> steps = self->startUpSteps_;
  auto run = RunSteps(self, steps);
  co_await run;
  if (EntryPoint* boot = self.Get()) {
    boot->startUpFinished_ = true;
    boot->TryStartLoading();
  }
}

void EntryPoint::OnTransitionScreenUIWindowShown() {
  transitionPending_ = false;
  TryStartLoading();
}

void EntryPoint::TryStartLoading() {
  // If start-up ends while a window is pending, this returns and the later shown call starts
  // loading; if the window is shown first, the end of start-up does.
  if (loadingStarted_ || !startUpFinished_ || transitionPending_) return;
  loadingStarted_ = true;
  // The cover reported shown (or gave up) and the analytics are set up by now.
  if (_analyticsService) analytics::SendLaunchscreenLoadingEnd(*_analyticsService);
  StartLoading(Ref<EntryPoint>(this)).Forget();
}

bool EntryPoint::IsLoading() {
  _timeoutTimer += GetWorld().GetTime().DeltaTime();
  if (_timeoutTimer >= _timeout) engine::scene::LogError("Initialization timeout");
  return false;
}

engine::tasks::Task<> EntryPoint::StartLoading(Ref<EntryPoint> self) {
  self->_timeoutTimer = 0.0f;
  auto wait = engine::tasks::WaitUntil([self] {
    EntryPoint* boot = self.Get();
    // A destroyed component also ends the wait, so the check after it must tell the two cases
    // apart.
    return !boot || !boot->IsLoading();
  });
  co_await wait;
  if (!self) co_return;
  auto loaded = OnGameLoaded(self);
  loaded.Forget();
}

engine::tasks::Task<> EntryPoint::OnGameLoaded(Ref<EntryPoint> self) {
  const std::vector<BootStep> steps = self->gameLoadedSteps_;
  auto run = RunSteps(self, steps);
  co_await run;
}

}  // namespace tarnwell::core
