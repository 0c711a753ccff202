#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/event_bus/event_bus.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace tarnwell::testing {

// A scene world with a level scene, the game's entity world and event bus, and the log's
// warnings and errors, for systems that work on scene objects.
class EcsSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_.Scenes().CreateScene("Level");
    engine::scene::SetLogEcho(false);
    logs_ = engine::scene::SubscribeLog([this](const engine::scene::LogMessage& m) {
      if (m.type != engine::scene::LogType::Log) errors_.push_back(m.message);
    });
  }
  void TearDown() override {
    if (systems_ && !systems_->IsDestroyed()) systems_->Destroy();
    engine::scene::SetLogEcho(true);
  }

  // An entity with a scene object at `position`.
  int NewObjectEntity(const glm::vec3& position, const std::string& name = "Object") {
    const int entity = ecs_.NewEntity();
    auto go = engine::scene::GameObject::Create(scene_, name);
    go->GetTransform().SetPosition(position);
    auto& record = ecs_.GetPool<core::ecs::common::GameObjectComp>().Add(entity);
    record.GameObject = go;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
    return entity;
  }
  engine::scene::Transform& TransformOf(int entity) {
    return *ecs_.GetPool<core::ecs::common::GameObjectComp>().Get(entity).Transform;
  }
  template <class T>
  T& Add(int entity) {
    return ecs_.GetPool<T>().Add(entity);
  }
  template <class T>
  T& Get(int entity) {
    return ecs_.GetPool<T>().Get(entity);
  }
  template <class T>
  bool Has(int entity) {
    return ecs_.GetPool<T>().Has(entity);
  }
  template <class... Inc>
  int Count() {
    return ecs_.Filter<engine::ecs::Inc<Inc...>>().GetEntitiesCount();
  }
  // One frame of `seconds`: the engine's clock advances, then the systems run.
  void Frame(double seconds = 1.0 / 60.0) {
    scene_.Tick(seconds);
    systems_->Run();
  }

  engine::scene::World scene_;
  engine::ecs::EcsWorld ecs_;
  core::EventBus bus_;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  engine::scene::LogSubscription logs_;
  std::vector<std::string> errors_;
};

}  // namespace tarnwell::testing
