/*
 * Loads a level scene on top of those already open and takes it down again, as coroutines that
 * wait on the engine. LoadAsync records the scene and its systems runner, and UnloadAsync works
 * from that record; the name passed to it only guards against empty input and goes to the event.
 * One level is tracked at a time, so unload it before loading the next.
 */
#include "core/levels/level_loader.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/common/prefab_factory.h"
#include "core/config/scene_config.h"
#include "core/runner/ecs_systems_runner.h"
#include "core/services/service_locator.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/traffic/traffic_component.h"
#include "presentation/tutorial/tutorial_controller.h"

namespace tarnwell::core::levels {
namespace {

// The lambda holds its own shared pointer, which keeps the operation alive while it is polled.
engine::tasks::Wait Finished(const std::shared_ptr<engine::scene::AsyncOperation>& operation) {
  return engine::tasks::WaitUntil([operation] { return operation->IsDone(); });
}

}  // namespace

engine::tasks::Task<> LevelLoader::LoadAsync(std::string levelName) {
  if (levelName.empty()) co_return;
  auto& scenes = world_.Scenes();
  const std::size_t before = scenes.SceneCount();
  auto operation = scenes.LoadSceneAsync(levelName, engine::scene::LoadSceneMode::Additive);
  auto loaded = Finished(operation);
  co_await loaded;
  if (!operation->Error().empty()) {
    throw std::runtime_error("level '" + levelName +
                             "' could not be loaded: " + operation->Error());
  }
  // The new scene is taken to be the last one: with 1 scene before and 2 after, index 1. If the
  // count did not grow, an empty scene is recorded.
  loadedScene_ = scenes.SceneCount() > before ? scenes.GetSceneAt(scenes.SceneCount() - 1)
                                              : engine::scene::Scene();
  // Cleared first, so an earlier level's runner cannot pass for this one's when the search finds
  // none.
  _levelSystemsRunner = {};
  for (const auto& root : loadedScene_.GetRootGameObjects()) {
    if (auto runner = root->GetComponent<ecs::EcsSystemsRunner>()) {
      _levelSystemsRunner = runner;
      break;
    }
  }
  // A missing runner is only logged; LevelLoaded is still raised.
  if (!_levelSystemsRunner) engine::scene::LogError("EcsSystemsRunner is not found!");
  LevelLoaded.Invoke(levelName);
}

engine::tasks::Task<> LevelLoader::UnloadAsync(std::string levelName) {
  if (levelName.empty()) co_return;
  // The runner (which tears the systems down and deletes every entity) and the traffic
  // package's manager go at the end of the frame, never under a running system, and are gone
  // before the scene goes.
  std::vector<engine::scene::Ref<engine::scene::GameObject>> leaving;
  if (auto* runner = _levelSystemsRunner.Get()) leaving.emplace_back(&runner->GetGameObject());
  _levelSystemsRunner = {};
  if (auto traffic = world_.FindObjectOfType<engine::traffic::TrafficComponent>(true)) {
    leaving.emplace_back(&traffic->GetGameObject());
  }
  if (!leaving.empty()) {
    for (const auto& object : leaving) engine::scene::Object::Destroy(object);
    // Polls its own copy of the references, each of which tests false once its object is gone.
    auto gone = engine::tasks::WaitUntil([leaving] {
      for (const auto& object : leaving) {
        if (object) return false;
      }
      return true;
    });
    co_await gone;
  }
  if (loadedScene_.IsLoaded()) {
    const auto operation = world_.Scenes().UnloadSceneAsync(loadedScene_);
    auto unloaded = Finished(operation);
    co_await unloaded;
  }
  loadedScene_ = {};
  configs::SceneConfig* sceneConfig = nullptr;
  if (ServiceLocator::TryGet(sceneConfig) && sceneConfig->PrefabFactory) {
    sceneConfig->PrefabFactory->Dispose();
  }
  ::tarnwell::tutorial::TutorialController* tutorials = nullptr;
  if (ServiceLocator::TryGet(tutorials)) tutorials->DisposeTutorialsQueue();
  // Raised last, so subscribers run after the scene, the prefab factory and the tutorial queue
  // have been dealt with.
  LevelUnloaded.Invoke(levelName);
}

}  // namespace tarnwell::core::levels
