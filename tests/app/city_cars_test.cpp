#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "app/car_report.h"
#include "core/common/common_components.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/movement/waypoint_components.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_components.h"
#include "tests/app/shipped_game.h"
#include "voxels/engine/destruction/destructable_voxels.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;
using engine::scene::Ref;

class CityCars : public testing::ShippedGame {
 protected:
  CityCars() : ShippedGame("city_cars") {}

  engine::ecs::EcsFilter<engine::ecs::Inc<ce::car::CarComp, ce::common::GameObjectComp>> Cars() {
    return GameEcs()->Filter<engine::ecs::Inc<ce::car::CarComp, ce::common::GameObjectComp>>();
  }
};

// Parked cars (the level's, not the traffic's) are the car templates standing empty on their
// physical wheels; the patrol car is a police car with the police driver's tuning, looping round
// a block by its four crossings.
TEST_F(CityCars, ParkedCarsRestOnTheirWheelsAndThePatrolCarHasItsLoop) {
  for (int i = 0; i < 60; ++i) Frame();
  engine::ecs::EcsWorld& ecs = *GameEcs();
  auto traffic = world_->FindObjectOfType<engine::traffic::TrafficComponent>();
  ASSERT_TRUE(traffic);
  int parked = 0, patrols = 0, resting = 0;
  for (int e : Cars()) {
    // The traffic's own vehicles (driven or idle in its pool) are the package's.
    const auto& go = ecs.GetPool<ce::common::GameObjectComp>().Get(e).GameObject;
    if (traffic->Has(*go) || go->GetTransform().IsChildOf(traffic->GetTransform())) continue;
    const ce::car::CarComp& car = ecs.GetPool<ce::car::CarComp>().Get(e);
    ASSERT_TRUE(car.Car && car.Rigidbody && car.DestructibleVoxels && car.Smoke && car.Fire);
    EXPECT_EQ(ecs.GetPool<ce::common::GameObjectComp>().Get(e).GameObject->Layer(),
              engine::scene::LayerMask::NameToLayer("Traffic"));
    EXPECT_FLOAT_EQ(ecs.GetPool<ce::health::HealthComp>().Get(e).MaxHealth, 100.0f);
    EXPECT_FALSE(car.Smoke->ActiveSelf());
    ASSERT_NE(car.Car->Vehicle(), nullptr);
    ASSERT_EQ(car.Car->Vehicle()->WheelCount(), 4);
    bool grounded = true;
    for (int w = 0; w < 4; ++w) grounded = grounded && car.Car->Vehicle()->WheelInContact(w);
    resting += grounded ? 1 : 0;
    EXPECT_FALSE(car.Wheels->ActiveSelf());
    EXPECT_TRUE(car.WheelsControl->ActiveSelf());
    EXPECT_TRUE(car.IgnoreTraffic) << "neither drives in the traffic";
    if (car.Empty) {
      ++parked;
      EXPECT_FALSE(car.TrafficCar->Enabled());
      continue;
    }
    ++patrols;
    ASSERT_TRUE(ecs.GetPool<ce::car::ai::AiCarComp>().Has(e));
    const ce::car::ai::AiCarComp& ai = ecs.GetPool<ce::car::ai::AiCarComp>().Get(e);
    EXPECT_FLOAT_EQ(ai.AccelerationController.Kp, 15);
    EXPECT_FLOAT_EQ(ai.AccelerationController.Ki(), 0.1f);
    EXPECT_FLOAT_EQ(ai.SteeringController.Kp, 4);
    EXPECT_EQ(ai.SeekerOffset, glm::vec3(0, 0, 2.5f));
    EXPECT_FLOAT_EQ(ai.AngleNormalizer, 5);
    EXPECT_FLOAT_EQ(ai.DistanceNormalizer, 10);
    EXPECT_FLOAT_EQ(ai.StuckDistanceThresh, 0.5f);
    EXPECT_FLOAT_EQ(ai.MaxTurnDistance, 7);
    EXPECT_TRUE(car.HasFlashLight && car.FlashLight);
    const auto& patrol = ecs.GetPool<ce::movement::patrol::PatrolComp>().Get(e);
    ASSERT_EQ(patrol.points.size(), 4u);
    EXPECT_TRUE(patrol.loop);
    // Corners of one block: each leg runs one street (36 m) along x or z.
    for (std::size_t k = 0; k < 4; ++k) {
      const glm::vec3 d = patrol.points[(k + 1) % 4].position - patrol.points[k].position;
      EXPECT_NEAR(std::abs(d.x) + std::abs(d.z), 36.0f, 0.01f) << "leg " << k;
      EXPECT_TRUE(std::abs(d.x) < 0.01f || std::abs(d.z) < 0.01f) << "leg " << k;
    }
  }
  EXPECT_GE(parked, 10);
  // The traffic drives the lanes the parked cars stand in, and its cars push some of them over.
  EXPECT_GE(2 * resting, parked + patrols);
  EXPECT_EQ(patrols, 1);
}

// The level's traffic starts with the level, around the monster, and drives the City's lanes at
// the density asked for.
TEST_F(CityCars, TheLevelsTrafficDrivesTheCityLanes) {
  auto traffic = world_->FindObjectOfType<engine::traffic::TrafficComponent>();
  ASSERT_TRUE(traffic);
  EXPECT_TRUE(traffic->Started());
  const auto& graph = traffic->Simulation()->Graph();
  // Every street both ways: the exit of one crossing runs to the stop line of the next.
  EXPECT_GE(graph.Find("out_1_1_0"), 0);
  EXPECT_GE(graph.Find("in_2_1_0"), 0);
  EXPECT_GE(graph.Find("out_2_1_2"), 0);
  EXPECT_GE(graph.Find("in_1_1_2"), 0);
  int exits = 0;
  for (int p = 0; p < graph.PointCount(); ++p) {
    if (!graph.Name(p).starts_with("out_")) continue;
    ++exits;
    ASSERT_EQ(graph.EdgeEnd(p) - graph.FirstEdge(p), 1);
    EXPECT_TRUE(graph.Name(graph.EdgeTo(graph.FirstEdge(p))).starts_with("in_"));
  }
  EXPECT_EQ(exits, 24 * 2);  // the City's 24 streets, both ways
  const CarReport report(*world_);
  traffic->SetDensity(10);
  for (int i = 0; i < 3 * 60; ++i) Frame();
  EXPECT_EQ(traffic->VehicleCount(), 10);
  EXPECT_GE(traffic->DrivenCount(), 8);
  EXPECT_GT(report.Driven(), 100.0);  // ten cars for three seconds
}

}  // namespace
}  // namespace tarnwell::app
