/*
 * Supplies debug panel options that read the first player entity and write to all of them.
 * Initialize joins the panel and fetches the world, configuration and event bus; until then those
 * pointers are null, the getters return 0 and the setters change no component. The setters write
 * component data at once, then start a task that tells listeners two frames later. Winning goes
 * through the event bus, losing through the health component, and the wipe through the settings
 * store.
 */
#include "telemetry/cheats/cheats_container.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/config/game_config.h"
#include "core/data/player_data_provider.h"
#include "core/event_bus/bus_events.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/application.h"
#include "engine/scene/log.h"
#include "engine/scene/settings_store.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/size_components.h"
#include "presentation/tutorial/tutorials_data.h"

namespace tarnwell::cheats {
namespace {

using engine::sdk::DebugOption;
using engine::sdk::DebugOptionKind;
using PlayerFilter =
    engine::ecs::Inc<core::ecs::player::PlayerComp, core::ecs::vulkrag::SizeDataComp>;

constexpr const char* kPlayer = "Player";
constexpr const char* kGame = "Game";
constexpr const char* kUtilities = "Utilities";

// A stored score as the panel's whole number, truncated.
std::int32_t Truncated(float value) {
  // The clamp is done in double, which holds both int32 limits exactly; float cannot represent
  // 2147483647, so a cast after a float clamp could overflow. 12.9 gives 12, -12.9 gives -12 and
  // 3e9 gives 2147483647.
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::trunc(static_cast<double>(value)), lo, hi));
}

// Brings a panel value into range before the cast; the score options accept values up to the
// largest double, and 1e300 becomes 2147483647.
std::int32_t ToInt(double value) {
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), lo, hi));
}

// The name is taken by value because the coroutine outlives the call that started it. The weak
// pointer keeps the wait from extending the container's life: if it is gone after two frames,
// nobody is told.
engine::tasks::Task<> NotifyAfterTwoFrames(std::weak_ptr<CheatsContainer> weak, std::string name) {
  auto first = engine::tasks::NextFrame();
  co_await first;
  auto second = engine::tasks::NextFrame();
  co_await second;
  if (auto self = weak.lock()) self->OnPropertyChanged(name);
}

}  // namespace

CheatsContainer::CheatsContainer(engine::scene::World* sceneWorld) : sceneWorld_(sceneWorld) {}

void CheatsContainer::Initialize() {
  if (sceneWorld_) {
    // shared_from_this needs the container to be owned by a shared_ptr already; otherwise it
    // throws std::bad_weak_ptr before the services below are fetched.
    if (auto* panel = engine::sdk::DebugPanel::For(*sceneWorld_))
      panel->AddOptions(shared_from_this());
  }
  core::ServiceLocator::TryGet(_world);
  core::ServiceLocator::TryGet(_gameConfig);
  core::ServiceLocator::TryGet(_eventBus);
}

std::vector<DebugOption> CheatsContainer::DebugOptions() {
  constexpr double kLargest = std::numeric_limits<double>::max();
  // Both helpers bind member function pointers to a bare this, so the returned options may be
  // called only while the container is alive.
  auto property = [this](const char* name, double max, std::int32_t (CheatsContainer::*get)(),
                         void (CheatsContainer::*set)(std::int32_t)) {
    return DebugOption::Property(
        name, kPlayer, DebugOptionKind::Int, 0, max, [this, get] { return (this->*get)(); },
        [this, set](double v) { (this->*set)(ToInt(v)); });
  };
  auto action = [this](const char* name, const char* category, void (CheatsContainer::*f)()) {
    return DebugOption::Action(name, category, [this, f] { (this->*f)(); });
  };
  DebugOption initialize = action("Initialize", kUtilities, &CheatsContainer::Initialize);
  initialize.Browsable = false;
  return {property("Size", kMaxSize, &CheatsContainer::Size, &CheatsContainer::SetSize),
          property("Score", kLargest, &CheatsContainer::Score, &CheatsContainer::SetScore),
          property("ScoreOnStage", kLargest, &CheatsContainer::ScoreOnStage,
                   &CheatsContainer::SetScoreOnStage),
          action("Win", kGame, &CheatsContainer::Win),
          action("Lose", kGame, &CheatsContainer::Lose),
          action("ResetTutor", kGame, &CheatsContainer::ResetTutor),
          action("ClearSavedData", kUtilities, &CheatsContainer::ClearSavedData),
          initialize};
}

// Callers take a negative result as "no player", which is also the answer without a live world.
int CheatsContainer::FirstPlayer() {
  int entity = -1;
  if (_world && _world->IsAlive()) _world->Filter<PlayerFilter>().TryGetFirst(entity);
  return entity;
}

template <class F>
void CheatsContainer::ForEachPlayer(F&& f) {
  // The filter requires SizeDataComp, so Get is valid for each entity visited, and f receives the
  // stored component by reference and changes it in place.
  if (!_world || !_world->IsAlive()) return;
  auto& sizes = _world->GetPool<core::ecs::vulkrag::SizeDataComp>();
  for (int entity : _world->Filter<PlayerFilter>()) f(entity, sizes.Get(entity));
}

std::int32_t CheatsContainer::Size() {
  const int entity = FirstPlayer();
  if (entity < 0) return 0;
  // The stored level counts from 0 and the panel from 1, which leaves 0 free to mean that there is
  // no player.
  return _world->GetPool<core::ecs::vulkrag::SizeDataComp>().Get(entity).LevelIndex + 1;
}

void CheatsContainer::SetSize(std::int32_t value) {
  const auto* table = _gameConfig ? &_gameConfig->PlayerConfig.SizeData : nullptr;
  if (!table || table->empty()) {
    // Without a player there would be nothing to resize, so the missing table is reported only
    // when one exists.
    if (FirstPlayer() >= 0) {
      engine::scene::LogError(
          "CheatsContainer: PlayerConfig.SizeData has no size levels; the size stays as it is");
    }
  } else if (_world && _world->IsAlive()) {
    const std::int64_t last = static_cast<std::int64_t>(table->size()) - 1;
    // With five levels, 3 becomes index 2, 0 becomes index 0 and 999 becomes index 4. The
    // subtraction is done in 64 bits because the smallest int32 less 1 would overflow.
    const auto index = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(static_cast<std::int64_t>(value) - 1, 0, last));
    auto& requests = _world->GetPool<core::ecs::vulkrag::ChangeSizeLevelComp>();
    ForEachPlayer([&](int entity, core::ecs::vulkrag::SizeDataComp& size) {
      // A request may still be pending from an earlier change; it is overwritten, so the latest
      // size wins. The request component is not part of PlayerFilter, so adding it during the walk
      // does not change which entities match.
      auto& request = requests.Has(entity) ? requests.Get(entity) : requests.Add(entity);
      request = {index, true, false};
      // The score moves to the level's required score together with the request, so that the two
      // agree.
      size.Score = static_cast<float>((*table)[static_cast<std::size_t>(index)].RequiredScore);
    });
  }
  // Both names are announced because a size change also rewrites the score. This happens even when
  // nothing was written, which lets a listener read the real value back.
  OnPropertyChangedAsync("Score");
  OnPropertyChangedAsync("Size");
}

std::int32_t CheatsContainer::Score() {
  const int entity = FirstPlayer();
  if (entity < 0) return 0;
  return Truncated(_world->GetPool<core::ecs::vulkrag::SizeDataComp>().Get(entity).Score);
}

void CheatsContainer::SetScore(std::int32_t value) {
  ForEachPlayer(
      [&](int, core::ecs::vulkrag::SizeDataComp& size) { size.Score = static_cast<float>(value); });
  OnPropertyChangedAsync("Score");
}

std::int32_t CheatsContainer::ScoreOnStage() {
  const int entity = FirstPlayer();
  if (entity < 0) return 0;
  return Truncated(_world->GetPool<core::ecs::vulkrag::SizeDataComp>().Get(entity).ScoreOnStage);
}

void CheatsContainer::SetScoreOnStage(std::int32_t value) {
  ForEachPlayer([&](int, core::ecs::vulkrag::SizeDataComp& size) {
    size.ScoreOnStage = static_cast<float>(value);
  });
  OnPropertyChangedAsync("ScoreOnStage");
}

void CheatsContainer::Win() {
  // Without an event bus no game over is raised, but the panel is still hidden.
  if (_eventBus) _eventBus->NewEventSingleton<core::ecs::events::GameOverEvent>().IsWin = true;
  HidePanel();
}

void CheatsContainer::Lose() {
  if (_world && _world->IsAlive()) {
    // Uses its own filter rather than PlayerFilter, so a player without size data is reached too.
    // No game over event is raised here; only health is set to 0.
    auto& health = _world->GetPool<core::ecs::health::HealthComp>();
    using Players = engine::ecs::Inc<core::ecs::player::PlayerComp, core::ecs::health::HealthComp>;
    for (int entity : _world->Filter<Players>()) health.Get(entity).Health = 0;
  }
  HidePanel();
}

void CheatsContainer::ResetTutor() {
  core::data::PlayerDataProvider::Instance()
      .GetPlayerDataByType<tutorial::TutorialsData>()
      .RemoveFromCompleted(kFirstTutorial);
}

// The live records would write themselves back before the process ends (the quit hook, the
// autosave), so the emptied file is sealed until then: the next start is a fresh install.
void CheatsContainer::ClearSavedData() {
  auto& store = engine::scene::SettingsStore::Main();
  store.DeleteAll();
  // On failure the store is neither sealed nor the game quit, so play continues and later saves
  // remain possible.
  if (!store.Save()) {
    engine::scene::LogError("CheatsContainer: the saved data in '" + store.File().string() +
                            "' could not be cleared; the game goes on");
    return;
  }
  // The order matters: the emptied state must be on disk before sealing, and the seal must be in
  // place before quitting sets off the last writes.
  store.Seal();
  engine::scene::Application::Quit();
}

int CheatsContainer::AddPropertyChangedListener(
    std::function<void(CheatsContainer&, const std::string&)> f) {
  return InterfacePropertyChangedEventHandler.AddListener(std::move(f));
}

void CheatsContainer::RemovePropertyChangedListener(int id) {
  InterfacePropertyChangedEventHandler.RemoveListener(id);
}

void CheatsContainer::OnPropertyChangedAsync(std::string name) {
  // Nobody awaits the task. If no shared_ptr owns the container, the weak pointer is empty and the
  // notification is silently dropped.
  NotifyAfterTwoFrames(weak_from_this(), std::move(name)).Forget();
}

// Runs at once on the caller's stack, serving the PropertyChanged listeners before those added
// through AddPropertyChangedListener.
void CheatsContainer::OnPropertyChanged(const std::string& name) {
  if (PropertyChanged.ListenerCount() > 0) PropertyChanged.Invoke(*this, name);
  if (InterfacePropertyChangedEventHandler.ListenerCount() > 0) {
    InterfacePropertyChangedEventHandler.Invoke(*this, name);
  }
}

void CheatsContainer::HidePanel() {
  if (!sceneWorld_) return;
  if (auto* panel = engine::sdk::DebugPanel::For(*sceneWorld_)) panel->Hide();
}

}  // namespace tarnwell::cheats
