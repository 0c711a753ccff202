/*
 * Builds a small world of bare car entities, moves them by hand and checks what CarReport counts
 * frame by frame. The fixture gives each car a scene object, so the distances come from transforms
 * and no physics or assets take part. The test adds one component per car to put it in a different
 * role, then compares the totals and the printed line.
 */
#include "app/car_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/movement/waypoint_components.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vehicles/in_car_comp.h"

namespace tarnwell::app {
namespace {

using namespace tarnwell::core::ecs;

class CarReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Scenes().CreateScene("Level");
    // The ECS world is registered before the test body makes its CarReport, and TearDown clears
    // the locator so that the next test starts with an empty one.
    core::ServiceLocator::Reg(ecs_);
  }
  void TearDown() override { core::ServiceLocator::Clear(); }
  // Makes an entity with only a body and a CarComp; with nothing more added it counts as a parked
  // car.
  int Car() {
    const int e = ecs_->NewEntity();
    auto go = engine::scene::GameObject::Create(world_, "Car");
    auto& record = ecs_->GetPool<common::GameObjectComp>().Add(e);
    record.GameObject = go;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
    ecs_->GetPool<car::CarComp>().Add(e);
    return e;
  }
  void Move(int e, const glm::vec3& by) {
    auto& t = *ecs_->GetPool<common::GameObjectComp>().Get(e).Transform;
    t.SetPosition(t.Position() + by);
  }
  void Frame() { world_.Tick(1.0 / 60.0); }

  engine::scene::World world_;
  std::shared_ptr<engine::ecs::EcsWorld> ecs_ = std::make_shared<engine::ecs::EcsWorld>();
};

// Laps are the patrol records' own counts; only driven cars count distance,
// and a jump is no drive.
TEST_F(CarReportTest, CountsAiCarsPatrolLapsAndTheGroundDrivenCarsCovered) {
  CarReport report(world_);
  const int patrol = Car();
  ecs_->GetPool<car::ai::AiCarComp>().Add(patrol);
  auto& route = ecs_->GetPool<movement::patrol::PatrolComp>().Add(patrol);
  route.points.resize(3);
  const int stolen = Car();
  // A separate entity holds the InCarComp, and its CarEntity link is what marks this car as
  // driven.
  ecs_->GetPool<car::InCarComp>().Add(ecs_->NewEntity()).CarEntity = stolen;
  const int parked = Car();
  const int given = Car();
  ecs_->GetPool<car::ai::AiCarComp>().Add(given).Disable = true;
  const int wreck = Car();
  ecs_->GetPool<death::DeadComp>().Add(wreck);
  // A frame with every car at rest, so the seven moves below are measured from known positions.
  Frame();
  for (int index : {1, 2, 0, 1, 2, 0, 1}) {
    route.currentIndex = index;
    // The route wraps at index 0, which comes up twice in the list, so the record ends at two
    // laps.
    if (index == 0) ++route.laps;
    Move(patrol, {1, 0, 0});
    Move(stolen, {0, 2, 0.6f});  // only the ground part counts
    Move(parked, {1, 0, 0});
    Move(given, {1, 0, 0});  // handed back by its AI driver
    Frame();
  }
  // 40 m within one frame must leave the total as it was.
  Move(stolen, {40, 0, 0});  // a teleport
  Frame();
  EXPECT_EQ(report.PatrolLaps(), 2);
  // One metre a step for the patrol car and 0.6 m for the stolen one: 7 + 4.2 = 11.2, printed
  // below as 11.
  EXPECT_NEAR(report.Driven(), 7 * 1.0 + 7 * 0.6, 1e-3);
  // Five cars were made, but the dead one is left out, which gives 4; the disabled AI car is still
  // a car but not AI driven.
  EXPECT_EQ(report.SummaryLine(), "tarnwell: cars: 4, AI driven 1, patrol laps 2, driven 11 m");
}

}  // namespace
}  // namespace tarnwell::app
