/*
 * Subscribes to the level loader as soon as the service registry has one, remembers the first
 * load's frame and the latest level name, and formats them with live counts on request. If the
 * loader is missing at construction, a per-frame callback keeps trying until the subscription is
 * made.
 */
#include "app/level_report.h"

#include <cstdio>

#include "core/levels/level_loader.h"
#include "core/levels/levels_manager.h"
#include "core/runner/ecs_systems_runner.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/world.h"

namespace tarnwell::app {

using core::ServiceLocator;
using core::levels::LevelLoader;

LevelReport::LevelReport(engine::scene::World& world) : world_(world) {
  if (TrySubscribe()) return;
  // Right after the frame's tasks, where the boot's steps run.
  watch_ = world.Loop().Add(
      engine::scene::Phase::NextFrameTasks, "level report",
      [this] {
        // Zero stands for not subscribed yet; once an id is held the callback does nothing, so the
        // handler is added only once.
        if (subscription_ == 0) TrySubscribe();
      },
      1);
}

bool LevelReport::TrySubscribe() {
  LevelLoader* loader = nullptr;
  if (!ServiceLocator::TryGet(loader)) return false;
  subscription_ = loader->LevelLoaded.Subscribe([this](const std::string& name) {
    // Only the first load sets the frame, while the name follows each load: loads at frames 12 and
    // 900 leave 12 with the second name.
    if (loadedAtFrame_ < 0) loadedAtFrame_ = world_.GetTime().FrameCount();
    levelName_ = name;
  });
  return true;
}

LevelReport::~LevelReport() {
  LevelLoader* loader = nullptr;
  // The loader is looked up again rather than kept as a pointer, since it may have left the
  // registry by now.
  if (subscription_ != 0 && ServiceLocator::TryGet(loader)) {
    loader->LevelLoaded.Unsubscribe(subscription_);
  }
}

std::string LevelReport::SummaryLine() const {
  LevelLoader* loader = nullptr;
  core::levels::LevelsManager* levels = nullptr;
  engine::ecs::EcsWorld* ecs = nullptr;
  ServiceLocator::TryGet(loader);
  ServiceLocator::TryGet(levels);
  ServiceLocator::TryGet(ecs);
  const auto* level = levels ? levels->CurrentLevel() : nullptr;
  const auto* runner = loader ? loader->LevelSystemsRunner().Get() : nullptr;
  const int entities = ecs ? ecs->GetEntitiesCount() : 0;
  char buf[512];
  // A current level alone is not enough: without a load seen by the handler there is no frame or
  // name to print.
  if (!level || loadedAtFrame_ < 0) {
    std::snprintf(buf, sizeof buf, "tarnwell: level none loaded; services %zu; entities %d",
                  ServiceLocator::Count(), entities);
    return buf;
  }
  std::snprintf(buf, sizeof buf,
                "tarnwell: level %s (%s) loaded at frame %lld; services %zu; runner %zu update and "
                "%zu physics entries; entities %d",
                level->Id.c_str(), levelName_.c_str(), static_cast<long long>(loadedAtFrame_),
                ServiceLocator::Count(), runner ? runner->UpdateEntryCount() : 0,
                runner ? runner->PhysicsEntryCount() : 0, entities);
  return buf;
}

}  // namespace tarnwell::app
