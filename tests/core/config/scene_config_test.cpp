/*
 * Checks that initializing the scene configuration passes the registered game world to the prefab
 * factory, and that the type registry knows its fields by name.
 */
#include "core/config/scene_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/ecs/ecs_world.h"
#include "engine/scene/world.h"
#include "engine/serial/type_registry.h"

namespace {

using tarnwell::core::ServiceLocator;
using tarnwell::core::configs::SceneConfig;
using tarnwell::core::ecs::common::PrefabFactory;

TEST(SceneConfig, InitializeHandsTheGameWorldToTheFactory) {
  // The locator is shared by the whole process, so it is emptied before and after; a world left by
  // another test would hide the expected throw.
  ServiceLocator::Clear();
  engine::scene::World world;
  auto go = engine::scene::GameObject::Create(world, "Boot");
  auto factory = go->AddComponent<PrefabFactory>();
  auto config = go->AddComponent<SceneConfig>();
  config->PrefabFactory = factory;

  EXPECT_THROW(config->Initialize(), std::out_of_range);  // no world registered yet
  auto ecsWorld = std::make_shared<engine::ecs::EcsWorld>();
  ServiceLocator::Reg<engine::ecs::EcsWorld>(ecsWorld);
  config->Initialize();
  EXPECT_EQ(factory->World(), ecsWorld.get());
  ServiceLocator::Clear();

  engine::serial::TypeRegistry registry;
  tarnwell::core::configs::RegisterConfigTypes(registry);
  const auto* type = registry.Find("SceneConfig");
  // Stops here on null, since the next checks go through the pointer.
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->FindField("PrefabFactory"), nullptr);
  EXPECT_NE(type->FindField("SoundController"), nullptr);
}

}  // namespace
