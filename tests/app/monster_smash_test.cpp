#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/city_buildings.h"
#include "app/component_types.h"
#include "core/common/common_components.h"
#include "core/config/player_config.h"
#include "core/mono_links/mono_entity.h"
#include "core/runner/runner_entries.h"
#include "core/services/service_locator.h"
#include "engine/anim/animator_controller.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_file.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/settings_store.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "engine/traffic/traffic_component.h"
#include "engine/ui/ui_types.h"
#include "gameplay/items/items_service.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/score_components.h"
#include "gameplay/monster/size_components.h"
#include "gameplay/world/level_light_settings_config.h"
#include "tests/app/shipped_game.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;
using engine::scene::GameObject;
using engine::scene::Ref;
using quillast::voxel_engine::destructions::VoxelsFractureObject;

// The shipped city with real physics, voxels and the systems runner, played through the input.
class MonsterSmash : public testing::ShippedGame {
 protected:
  MonsterSmash() : ShippedGame("monster_smash") {}
  void SetUp() override {
    ShippedGame::SetUp();
    for (int i = 0; i < 120 && monster_ < 0; ++i) {
      Frame();
      monster_ = Monster();
    }
    // The first level's size tweens in too.
    for (int i = 0; i < 60; ++i) Frame();
  }

  engine::ecs::EcsWorld& Ecs() { return *core::ServiceLocator::Get<engine::ecs::EcsWorld>(); }
  int Monster() {
    engine::ecs::EcsWorld* ecs = GameEcs();
    if (!ecs) return -1;
    auto bodies =
        ecs->Filter<engine::ecs::Inc<ce::player::PlayerComp, ce::vulkrag::SizeDataComp>>();
    for (int entity : bodies) {
      if (bodies.Pool<ce::vulkrag::SizeDataComp>().Get(entity).Data) return entity;
    }
    return -1;
  }
  const ce::vulkrag::SizeDataComp& Size() {
    return Ecs().GetPool<ce::vulkrag::SizeDataComp>().Get(monster_);
  }
  engine::scene::Transform& Body() {
    return *Ecs().GetPool<ce::common::GameObjectComp>().Get(monster_).Transform;
  }
  int Money() {
    return core::ServiceLocator::Get<core::items::ItemsService>()->GetAmount(
        core::items::ItemType::Money);
  }
  static int Voxels(const GameObject& building) {
    int n = 0;
    for (const auto& part : building.GetComponentsInChildren<VoxelsFractureObject>()) {
      n += part->VoxelsCount();
    }
    return n;
  }

  int monster_ = -1;
};

TEST_F(MonsterSmash, WalkedIntoABuildingItBreaksVoxelsOffScoresEarnsAndGrowsWithATween) {
  ASSERT_GE(monster_, 0) << "no body within two seconds";
  std::vector<std::pair<Ref<GameObject>, int>> before;
  for (const auto& building : CityBuildings(*world_))
    before.emplace_back(building, Voxels(*building));
  const float initScale = Body().LocalScale().x;
  const int level = Size().LevelIndex;
  const int money = Money();

  const Autoplay player(*world_);
  bool tweening = false;
  int frames = 0;
  for (; frames < 60 * 40 && Size().LevelIndex == level; ++frames) Frame();
  ASSERT_GT(Size().LevelIndex, level) << "no level change in 40 s";
  const auto settledTarget = [&] {
    return Size().Data->Size / Ecs().GetPool<ce::vulkrag::InitSizeComp>().Get(monster_).Size;
  };
  const float target = settledTarget();
  // The smashing goes on meanwhile, so a further level may start before the tween ends: the body
  // settles at the size of whatever level it has reached.
  bool settled = false;
  for (int i = 0; i < 240 && !(i >= 60 && settled); ++i) {
    Frame();
    const float s = Body().LocalScale().x;
    tweening = tweening || (s > initScale + 1e-3f && s < target - 1e-3f);
    settled = std::abs(s - settledTarget()) < 1e-3f;
  }
  EXPECT_TRUE(tweening) << "the body grows over several frames";
  EXPECT_NEAR(Body().LocalScale().x, settledTarget(), 1e-3f);

  int broken = 0;
  for (const auto& [building, voxels] : before) broken += building && Voxels(*building) < voxels;
  EXPECT_GE(broken, 1) << "voxels broke off a building";
  EXPECT_GE(Size().Score, static_cast<float>(Size().Data->RequiredScore));
  EXPECT_GT(Money(), money);
}

// A prop that the grown monster walks into is swallowed: the magnet takes it whole and its full
// score is awarded.
TEST_F(MonsterSmash, APropSwallowedWholeGivesItsFullScore) {
  ASSERT_GE(monster_, 0);
  // A quiet street: no traffic car drives into the monster's way to add its own score.
  if (auto traffic = world_->FindObjectOfType<engine::traffic::TrafficComponent>()) {
    traffic->GetGameObject().SetActive(false);
  }
  // Grown past every prop's swallow size, as a size upgrade would.
  Ecs().GetPool<ce::vulkrag::ChangeSizeLevelComp>().Add(monster_) = {3, false, true};
  for (int i = 0; i < 60; ++i) Frame();
  auto props = world_->Find("Props");
  ASSERT_TRUE(props);
  GameObject& lamp = props->GetTransform().GetChild(0).GetGameObject();
  const int entity = lamp.GetComponent<ce::mono_links::MonoEntity>()->Entity();
  const int score = Ecs().GetPool<ce::vulkrag::ScoreComp>().Get(entity).Score;
  lamp.GetTransform().SetPosition(Body().Position() + Body().Forward() * 4.0f);
  const float start = Size().Score;
  engine::input::InputSystem::Default().SetValue(engine::input::paths::kGamepadLeftStick, {0, 1},
                                                 engine::input::InputSource::Scripted);
  for (int i = 0; i < 240 && Size().Score == start; ++i) Frame();
  engine::input::InputSystem::Default().SetValue(engine::input::paths::kGamepadLeftStick, {0, 0},
                                                 engine::input::InputSource::Scripted);
  for (int i = 0; i < 120; ++i) Frame();
  // At least the lamp's whole score: the walk may also chip the building behind it.
  EXPECT_GE(Size().Score - start, static_cast<float>(score) - 1e-3f);
  EXPECT_FALSE(lamp.ActiveInHierarchy()) << "swallowed";
}

}  // namespace
}  // namespace tarnwell::app
