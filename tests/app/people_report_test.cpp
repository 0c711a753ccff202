/*
 * Tests the people report on a small hand-built world, with no gameplay systems running. The
 * fixture registers an entity world with the service locator, which is where the report finds its
 * people, and the helpers build entities tied to scene objects. The test moves bodies and changes
 * targets between ticks, and the report works out its totals from those differences.
 */
#include "app/people_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/movement/waypoint_components.h"

namespace tarnwell::app {
namespace {

using namespace tarnwell::core::ecs;

class PeopleReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Scenes().CreateScene("Level");
    core::ServiceLocator::Reg(ecs_);
  }
  // The locator is global, so an entity world left registered would reach the next test.
  void TearDown() override { core::ServiceLocator::Clear(); }
  int Body(const glm::vec3& at) {
    const int e = ecs_->NewEntity();
    auto go = engine::scene::GameObject::Create(world_, "Body");
    go->GetTransform().SetPosition(at);
    auto& record = ecs_->GetPool<common::GameObjectComp>().Add(e);
    record.GameObject = go;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
    return e;
  }
  // The human and agent records are what set a person apart from a plain Body, which the test
  // below uses as a waypoint.
  int Person(const glm::vec3& at) {
    const int e = Body(at);
    ecs_->GetPool<common::HumanComp>().Add(e);
    ecs_->GetPool<movement::AgentComp>().Add(e);
    return e;
  }
  engine::scene::Transform& T(int e) {
    return *ecs_->GetPool<common::GameObjectComp>().Get(e).Transform;
  }
  movement::AgentComp& A(int e) { return ecs_->GetPool<movement::AgentComp>().Get(e); }

  engine::scene::World world_;
  // Declared after world_, so it is destroyed first, while the objects its records refer to still
  // exist.
  std::shared_ptr<engine::ecs::EcsWorld> ecs_ = std::make_shared<engine::ecs::EcsWorld>();
};

TEST_F(PeopleReportTest, CountsPeopleWalkersWaypointArrivalsAndGroundWalked) {
  PeopleReport report(world_);
  ecs_->GetPool<movement::WayPointComp>().Add(Body({10, 0, 0}));
  const int walker = Person({0, 0, 0});
  const int stander = Person({5, 0, 5});
  const int monster = Person({0, 0, 0});
  // Four people are made but two are expected in the summary: the player and the dead one are left
  // out.
  ecs_->GetPool<player::PlayerComp>().Add(monster);
  const int dead = Person({0, 0, 0});
  ecs_->GetPool<death::DeadComp>().Add(dead);
  // This tick gives the report its starting positions; the distances below are measured from here.
  world_.Tick(1.0 / 60.0);

  // Sent on to the waypoint, then to a point that is none; 1.2 m on the ground, 1 m up.
  A(walker).hasTarget = true;
  A(walker).targetPoint = {10, 0, 0};
  // Only the 1.2 m along z counts. With the 1 m climb included the step would be about 1.56 m. The
  // walker also stays far from the waypoint, so the one arrival counted comes from its targets,
  // not its position.
  T(walker).SetPosition({0, 1, 1.2f});
  world_.Tick(1.0 / 60.0);
  A(walker).targetPoint = {7, 0, 7};
  T(stander).SetPosition({50, 0, 5});  // a warp is no walk
  world_.Tick(1.0 / 60.0);
  // A target alone does not make a walker: this person is stopped, so the walking count stays at
  // 1.
  A(stander).hasTarget = true;
  A(stander).isStopped = true;
  EXPECT_EQ(report.WaypointsReached(), 1);
  EXPECT_NEAR(report.Walked(), 1.2, 1e-4);
  EXPECT_EQ(report.SummaryLine(),
            "tarnwell: people: 2, walking 1, waypoints reached 1, walked 1 m");
}

TEST_F(PeopleReportTest, WithoutAGameWorldNobodyIsThere) {
  // SetUp has registered an entity world, so it is removed before the report is built.
  core::ServiceLocator::Clear();
  PeopleReport report(world_);
  world_.Tick(1.0 / 60.0);
  EXPECT_EQ(report.SummaryLine(),
            "tarnwell: people: 0, walking 0, waypoints reached 0, walked 0 m");
}

}  // namespace
}  // namespace tarnwell::app
