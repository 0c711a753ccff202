#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"

namespace tarnwell::testing {

// A scene world with a loaded level and a game world that tests register when they want; each
// frame also resumes the tasks waiting for the next frame. Errors logged meanwhile are kept.
class GameWorldTest : public ::testing::Test {
 protected:
  GameWorldTest() {
    scene.Scenes().CreateScene("Level");
    engine::scene::SetLogEcho(false);
    logSubscription = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type == engine::scene::LogType::Error) errors.push_back(m.message);
    });
  }
  ~GameWorldTest() override {
    core::ServiceLocator::Clear();
    engine::scene::SetLogEcho(true);
  }

  void RegisterWorld() { core::ServiceLocator::Reg<engine::ecs::EcsWorld>(ecs, true); }
  void Frame(float dt = 1.0f / 64) {
    scene.Tick(dt);
    engine::tasks::Scheduler::Main().Tick(dt, dt);
  }

  std::shared_ptr<engine::ecs::EcsWorld> ecs = std::make_shared<engine::ecs::EcsWorld>();
  engine::scene::World scene;
  std::vector<std::string> errors;
  engine::scene::LogSubscription logSubscription;
};

}  // namespace tarnwell::testing
