/*
 * Presses cheat keys through the scripted source of the shared default InputSystem and checks the
 * components that CheatsSystem leaves in the ECS world. SetUp places one monster at (3, 0, 4);
 * Hold sets a key, updates the input and runs one frame, in that order. Hold never releases a key,
 * so keys stay down until TearDown resets the source.
 */
#include "telemetry/cheats/cheats_system.h"

#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "gameplay/police/police_components.h"
#include "telemetry/cheats/spawn_police_around_comp.h"
#include "tests/gameplay/ecs_scene_fixture.h"

namespace tarnwell::core::ecs::cheats {
namespace {

using engine::input::InputSource;
using engine::input::InputSystem;

class CheatsSystemTest : public testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    // Differs from the 15 expected of the police request, so a mix-up of the two radii would show.
    config_.PlayerConfig.ActRadius = 12.0f;
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<CheatsSystem>().Inject(&config_);
    systems_->Init();
    monster_ = NewObjectEntity({3, 0, 4}, "Monster");
    Add<player::PlayerComp>(monster_);
    Add<health::HealthComp>(monster_) = {100, 40};
  }
  void TearDown() override {
    // The default input system outlives the fixture; without this reset and update a held key
    // would still be down in the next test.
    InputSystem::Default().ResetSource(InputSource::Scripted);
    InputSystem::Default().Update();
    EcsSceneFixture::TearDown();
  }
  // A frame in which `key` is held: it went down in the first such frame only.
  void Hold(const char* key) {
    InputSystem::Default().SetButton(key, true, InputSource::Scripted);
    InputSystem::Default().Update();
    Frame();
  }

  configs::GameConfig config_;
  int monster_ = -1;
};

TEST_F(CheatsSystemTest, KKillsTheMonsterOnceAsACheat) {
  Hold(CheatsSystem::kKillKey);
  EXPECT_EQ(Get<health::HealthComp>(monster_).Health, 0);
  const auto& last = Get<damage::LastDamageComp>(monster_);
  // The cheat deals the 40 health that was left, not the maximum of 100.
  EXPECT_EQ(last.Damage, 40);
  EXPECT_EQ(last.Reason, damage::EDamageReasonType::Cheat);
  // Held on, it does not act again.
  Get<health::HealthComp>(monster_).Health = 30;
  Hold(CheatsSystem::kKillKey);
  EXPECT_EQ(Get<health::HealthComp>(monster_).Health, 30);
}

TEST_F(CheatsSystemTest, RThrowsOnlyStandingPeopleIntoRagDoll) {
  const int standing = NewObjectEntity({0, 0, 0});
  Add<common::HumanComp>(standing);
  const int down = NewObjectEntity({1, 0, 0});
  Add<common::HumanComp>(down);
  // Already down with 1 second on its timer; a second throw would raise that to 5.
  Add<rag_doll::ActiveRagDollComp>(down).Time = 1.0f;
  // Makes the monster a person too, so having HumanComp is shown not to be enough to be thrown.
  Add<common::HumanComp>(monster_);
  Hold(CheatsSystem::kRagDollKey);
  EXPECT_EQ(Get<rag_doll::ActiveRagDollComp>(standing).Time, 5.0f);
  EXPECT_FALSE(Get<rag_doll::ActiveRagDollComp>(standing).Activated);
  EXPECT_EQ(Get<rag_doll::ActiveRagDollComp>(down).Time, 1.0f);
  EXPECT_FALSE(Has<rag_doll::ActiveRagDollComp>(monster_));
}

// C leaves a request at the monster no system serves; P a panic sphere of the act radius.
TEST_F(CheatsSystemTest, CAndPLeaveRequestsAtTheMonster) {
  Hold(CheatsSystem::kSpawnPoliceKey);
  // The police key is still down during this frame, so the count of one request below also covers
  // holding it.
  Hold(CheatsSystem::kPanicKey);
  ASSERT_EQ(Count<wanted::SpawnPoliceAroundComp>(), 1);
  ASSERT_EQ(Count<movement::PanicCommandComp>(), 1);
  for (int e : ecs_.Filter<engine::ecs::Inc<wanted::SpawnPoliceAroundComp>>()) {
    EXPECT_EQ(Get<wanted::SpawnPoliceAroundComp>(e).Center, glm::vec3(3, 0, 4));
    EXPECT_EQ(Get<wanted::SpawnPoliceAroundComp>(e).Radius, 15.0f);
  }
  for (int e : ecs_.Filter<engine::ecs::Inc<movement::PanicCommandComp>>()) {
    EXPECT_EQ(Get<movement::PanicCommandComp>(e).Position, glm::vec3(3, 0, 4));
    EXPECT_EQ(Get<movement::PanicCommandComp>(e).Radius, 12.0f);
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs::cheats
