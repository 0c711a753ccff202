#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/component_types.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"

namespace tarnwell::app {

// The shipped templates' world without a level around them: the game's component types and
// loaders, real physics, tasks and an empty "Level" scene; fixtures add the game's systems they
// exercise and run them after each frame, as the runner does.
class TemplateWorld : public ::testing::Test {
 protected:
  void MakeWorld() {
    RegisterComponentTypes(registry_);
    engine::scene::WorldOptions options;
    options.assetsRoot = TARNWELL_ASSETS_DIR;
    world_ = std::make_unique<engine::scene::World>(options);
    engine::serial::Install(*world_, registry_);
    engine::physics::PhysicsSystem::For(*world_);
    engine::render::InstallMaterialLoader(*world_);
    engine::anim::InstallAnimLoaders(*world_);
    tasks_ = engine::tasks::AttachScheduler(*world_);
    world_->Scenes().CreateScene("Level");
  }
  // An ECS world registered as the game's, with an empty set of systems.
  void MakeEcs() {
    ecs_ = std::make_shared<engine::ecs::EcsWorld>();
    core::ServiceLocator::Reg(ecs_);
    systems_ = std::make_unique<engine::ecs::EcsSystems>(*ecs_);
  }
  void TearDown() override {
    if (systems_) systems_->Destroy();
    tasks_ = {};
    world_.reset();
    core::ServiceLocator::Clear();
  }
  // Frames of 1/60 s, the systems run after each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      world_->Tick(1.0 / 60.0);
      if (systems_) systems_->Run();
    }
  }
  // Flat ground `size` metres across, its top at y = 0.
  void AddGround(float size) {
    auto ground = engine::scene::GameObject::Create(*world_, "Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->GetTransform().SetLocalScale({size, 1, size});
    ground->AddComponent<engine::physics::BoxCollider>();
  }

  engine::serial::TypeRegistry registry_;
  std::unique_ptr<engine::scene::World> world_;
  engine::scene::PhaseRegistration tasks_;
  std::shared_ptr<engine::ecs::EcsWorld> ecs_;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
};

}  // namespace tarnwell::app
