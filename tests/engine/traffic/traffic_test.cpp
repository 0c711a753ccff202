#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/car.h"
#include "engine/traffic/lane_graph.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
#include "engine/traffic/traffic_simulation.h"

namespace engine::traffic {
namespace {

using scene::GameObject;
using scene::Ref;

TrafficWayPoint Point(std::string name, glm::vec3 at, std::vector<std::string> next = {}) {
  return TrafficWayPoint{std::move(name), at, std::move(next)};
}

// ---------------------------------------------------------------------------------------------
// Lane graph

struct BadLanes {
  const char* what;
  std::vector<TrafficLane> lanes;
  std::vector<TrafficCrossing> crossings;
  std::vector<std::string> named;  // the message names these
};

class LaneGraphErrors : public ::testing::TestWithParam<BadLanes> {};

TEST_P(LaneGraphErrors, NameTheLevelAndTheWayPoint) {
  const BadLanes& c = GetParam();
  try {
    LaneGraph::Build("City", c.lanes, c.crossings);
    FAIL() << c.what << " was accepted";
  } catch (const LaneGraphError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("'City'"), std::string::npos) << message;
    for (const std::string& name : c.named) {
      EXPECT_NE(message.find("'" + name + "'"), std::string::npos) << message;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaneGraphErrors,
    ::testing::Values(BadLanes{"an unknown successor",
                               {{"Main", {Point("a", {0, 0, 0}, {"zz"}), Point("b", {0, 0, 9})}}},
                               {},
                               {"a", "zz"}},
                      BadLanes{
                          "two way points of one name",
                          {{"Main", {Point("a", {0, 0, 0})}}, {"Side", {Point("a", {5, 0, 0})}}},
                          {},
                          {"a"}},
                      BadLanes{"a light on no way point",
                               {{"Main", {Point("a", {0, 0, 0}), Point("b", {0, 0, 9})}}},
                               {{"Cross", {{5.0f, {"b"}}, {5.0f, {"q"}}}}},
                               {"Cross", "q"}}));

TEST(LaneGraph, LinksLanesAndRunsTheLightCycle) {
  const LaneGraph g = LaneGraph::Build(
      "City",
      {{"Main", {Point("a", {0, 0, 0}), Point("b", {0, 0, 10}), Point("c", {0, 0, 20}, {"a"})}}},
      {{"Cross", {{4.0f, {"a"}}, {6.0f, {"b"}}}}});
  ASSERT_EQ(g.PointCount(), 3);
  ASSERT_EQ(g.EdgeCount(), 3);  // a->b, b->c from the lane, c->a by name
  EXPECT_EQ(g.EdgeTo(g.FirstEdge(g.Find("c"))), g.Find("a"));
  EXPECT_FLOAT_EQ(g.EdgeLength(g.FirstEdge(g.Find("a"))), 10.0f);
  EXPECT_EQ(g.Find("nowhere"), -1);
  EXPECT_TRUE(g.IsGreen(g.Find("a"), 3.9));
  EXPECT_FALSE(g.IsGreen(g.Find("b"), 3.9));
  EXPECT_TRUE(g.IsGreen(g.Find("b"), 4.0));
  EXPECT_TRUE(g.IsGreen(g.Find("a"), 10.5));  // the cycle starts over
  EXPECT_TRUE(g.IsGreen(g.Find("c"), 4.0));   // no light
}

// ---------------------------------------------------------------------------------------------
// The simulation alone

// A straight road a -> b -> c (ending at c) with a light at b, red for the first 10 s, and a
// side road whose light has those 10 s.
TrafficSimulation Crossroad() {
  LaneGraph g = LaneGraph::Build(
      "Test",
      {{"Main", {Point("a", {0, 0, 0}), Point("b", {0, 0, 50}), Point("c", {0, 0, 100})}},
       {"Side", {Point("x0", {-40, 0, 60}), Point("x", {-5, 0, 60})}}},
      {{"Cross", {{10.0f, {"x"}}, {10.0f, {"b"}}}}});
  return TrafficSimulation(std::move(g), TrafficDriving{}, 7);
}

void RunFor(TrafficSimulation& sim, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 50); ++i) sim.Step(0.02f);
}

TEST(TrafficSimulation, WaitsAtRedKeepsItsDistanceAndEndsWithTheRoad) {
  TrafficSimulation sim = Crossroad();
  const TrafficDriving d = sim.Driving();
  const int first = sim.Add(0, 20.0f);
  const int second = sim.Add(0, 0.0f);
  RunFor(sim, 9.0f);
  EXPECT_EQ(sim.Edge(first), 0);
  EXPECT_NEAR(sim.Position(first).z, 50.0f - d.stopGap, 0.05f);
  EXPECT_EQ(sim.Speed(first), 0.0f);
  const float gap = sim.Position(first).z - sim.Position(second).z;
  EXPECT_GE(gap, d.vehicleLength + d.spacing - 1e-3f);
  EXPECT_LT(gap, d.vehicleLength + d.spacing + 0.5f);

  RunFor(sim, 3.0f);  // green from 10 s
  EXPECT_EQ(sim.Edge(first), 1);
  EXPECT_GT(sim.Speed(second), 0.0f);
  RunFor(sim, 20.0f);
  EXPECT_TRUE(sim.AtRoadEnd(first));
  EXPECT_NEAR(sim.Position(first).z, 100.0f, 1e-3f);
  EXPECT_GE(sim.Position(first).z - sim.Position(second).z, d.vehicleLength + d.spacing - 1e-3f);
}

TEST(TrafficSimulation, StopsShortOfADisabledWayPointAndGoesOnWhenEnabled) {
  TrafficSimulation sim = Crossroad();
  const int car = sim.Add(1, 0.0f);  // b -> c, past the light
  sim.Graph().SetEnabled(sim.Graph().Find("c"), false);
  RunFor(sim, 15.0f);
  EXPECT_NEAR(sim.Position(car).z, 100.0f - sim.Driving().stopGap, 0.05f);
  EXPECT_FALSE(sim.AtRoadEnd(car));
  sim.Graph().EnableAll();
  RunFor(sim, 1.0f);
  EXPECT_TRUE(sim.AtRoadEnd(car));
  // Back on the road nearest to where it was put, on its own side if that is near too.
  ASSERT_TRUE(sim.Snap(car, glm::vec3(-20.0f, 0.0f, 58.0f)));
  EXPECT_EQ(sim.Graph().EdgeTo(sim.Edge(car)), sim.Graph().Find("x"));
  EXPECT_NEAR(sim.Position(car).x, -20.0f, 1e-3f);
  ASSERT_TRUE(sim.Snap(car, glm::vec3(-1.0f, 0.0f, 58.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
  EXPECT_EQ(sim.Edge(car), 1);  // b -> c, 1 m away
  // Facing -z, b -> c would be the wrong way: the side road, 4.5 m away, is taken.
  ASSERT_TRUE(sim.Snap(car, glm::vec3(-1.0f, 0.0f, 58.0f), glm::vec3(0.0f, 0.0f, -1.0f)));
  EXPECT_EQ(sim.Graph().EdgeTo(sim.Edge(car)), sim.Graph().Find("x"));
}

// ---------------------------------------------------------------------------------------------
// The package in a scene

std::vector<TrafficLane> BlockLanes(std::vector<TrafficCrossing>* crossings) {
  std::ifstream in(std::string(TARNWELL_TEST_FIXTURES) + "/traffic/block.lanes.json");
  const nlohmann::json j = nlohmann::json::parse(in);
  *crossings = j.at("crossings").get<std::vector<TrafficCrossing>>();
  return j.at("lanes").get<std::vector<TrafficLane>>();
}

// Two loops (one each way) round a 60 m block, vehicles from one template, the follower in the
// middle of the block.
class TrafficPackage : public ::testing::Test {
 protected:
  TrafficPackage() {
    template_ = world_.CreateTemplate("Sedan");
    template_->AddComponent<TrafficCar>();
    follower_ = GameObject::Create(world_, "TrafficCenter");
    auto object = GameObject::Create(world_, "Traffic");
    traffic_ = object->AddComponent<TrafficComponent>();
    std::vector<TrafficCrossing> crossings;
    std::vector<TrafficLane> lanes = BlockLanes(&crossings);
    traffic_->SetLanes(std::move(lanes), std::move(crossings));
    traffic_->SetVehicleTemplates({template_});
    traffic_->SetMaxVehicleCount(6);
  }

  void Start(int density) {
    traffic_->StartTraffic(Ref<scene::Transform>(&follower_->GetTransform()));
    traffic_->SetDensity(density);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50); ++i) world_.Tick(0.02);
  }
  std::vector<GameObject*> Cars(bool active) const {
    std::vector<GameObject*> out;
    for (scene::Transform* t : traffic_->GetTransform().Children()) {
      if (t->GetGameObject().ActiveSelf() == active) out.push_back(&t->GetGameObject());
    }
    return out;
  }
  int PointOf(const char* name) const { return traffic_->Simulation()->Graph().Find(name); }

  scene::World world_;
  Ref<GameObject> template_;
  Ref<GameObject> follower_;
  Ref<TrafficComponent> traffic_;
};

TEST_F(TrafficPackage, KeepsTheDensityOnTheLanesAndDrivesThem) {
  EXPECT_EQ(traffic_->MaxVehicleCount(), 6);
  Run(0.5f);
  EXPECT_EQ(traffic_->VehicleCount(), 0);  // nothing before the start
  Start(4);
  Run(1.0f);
  ASSERT_EQ(traffic_->DrivenCount(), 4);
  ASSERT_EQ(Cars(true).size(), 4u);
  std::vector<glm::vec3> before;
  for (GameObject* car : Cars(true)) before.push_back(car->GetTransform().Position());
  Run(3.0f);
  const std::vector<GameObject*> cars = Cars(true);
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const glm::vec3 p = cars[i]->GetTransform().Position();
    EXPECT_GT(glm::length(p - before[i]), 5.0f) << i;
    // On one of the two loops.
    const float ring = std::max(std::abs(p.x), std::abs(p.z));
    EXPECT_TRUE(std::abs(ring - 30.0f) < 0.01f || std::abs(ring - 27.0f) < 0.01f) << ring;
    for (std::size_t k = 0; k < i; ++k) {
      EXPECT_GT(glm::length(p - cars[k]->GetTransform().Position()), 2.9f);  // never overlap
    }
  }

  traffic_->SetDensity(2);
  Run(0.1f);
  EXPECT_EQ(traffic_->DrivenCount(), 2);
  EXPECT_EQ(Cars(false).size(), 2u);  // back in the pool
  traffic_->SetDensity(99);
  EXPECT_EQ(traffic_->Density(), 6);
  Run(1.0f);
  EXPECT_EQ(traffic_->DrivenCount(), 6);
  EXPECT_EQ(Cars(true).size() + Cars(false).size(), 6u);  // the pool was used first
}

TEST_F(TrafficPackage, WayPointsByNamesWaitForTheStart) {
  const std::unordered_set<std::string> east{"cw_e"};
  EXPECT_FALSE(traffic_->DisableWayPointsByNames(glm::vec3(1000.0f), east));
  EXPECT_FALSE(traffic_->EnableWayPointsByNames(east));
  EXPECT_TRUE(traffic_->Simulation()->Graph().Enabled(PointOf("cw_e")));

  Start(6);
  Run(1.0f);
  EXPECT_TRUE(traffic_->DisableWayPointsByNames(glm::vec3(1000.0f), east));
  EXPECT_FALSE(traffic_->Simulation()->Graph().Enabled(PointOf("cw_e")));
  Run(20.0f);
  // The clockwise loop is blocked at its east point: everything on it queues before it.
  const TrafficSimulation& sim = *traffic_->Simulation();
  const glm::vec3 blocked = sim.Graph().Position(PointOf("cw_e"));
  for (int slot = 0; slot < sim.SlotCount(); ++slot) {
    if (!sim.Alive(slot)) continue;
    EXPECT_GT(glm::length(sim.Position(slot) - blocked), sim.Driving().stopGap - 0.05f);
    if (std::abs(std::max(std::abs(sim.Position(slot).x), std::abs(sim.Position(slot).z)) - 30) <
        0.01f) {
      EXPECT_EQ(sim.Speed(slot), 0.0f);
    }
  }
  EXPECT_TRUE(traffic_->EnableWayPointsByNames(east));
  EXPECT_TRUE(sim.Graph().Enabled(PointOf("cw_e")));
  std::vector<std::string> warnings;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    if (m.type == scene::LogType::Warning) warnings.push_back(m.message);
  });
  EXPECT_TRUE(traffic_->EnableWayPointsByNames({"nowhere"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'nowhere'"), std::string::npos);

  // Disabled with its centre on the spot: the cars queued there are taken off the road.
  const int before = traffic_->DrivenCount();
  Run(2.0f);
  EXPECT_TRUE(traffic_->DisableWayPointsByNames(blocked, east));
  Run(0.02f);
  EXPECT_LE(traffic_->DrivenCount(), before);
  for (int slot = 0; slot < sim.SlotCount(); ++slot) {
    if (!sim.Alive(slot)) continue;
    const int edge = sim.Edge(slot);
    const bool touches = sim.Graph().EdgeTo(edge) == PointOf("cw_e") ||
                         sim.Graph().EdgeFrom(edge) == PointOf("cw_e");
    EXPECT_FALSE(touches &&
                 glm::length(sim.Position(slot) - blocked) < TrafficComponent::kBlockClearRadius);
  }
}

TEST_F(TrafficPackage, AreaDisableIncludesItsBoundaryAndEnableAllUndoesIt) {
  const glm::vec3 east = traffic_->Simulation()->Graph().Position(PointOf("cw_e"));
  traffic_->DisableWayPointsOnArea(east + glm::vec3(0.0f, 0.0f, 4.0f), 4.0f);
  const LaneGraph& g = traffic_->Simulation()->Graph();
  EXPECT_FALSE(g.Enabled(PointOf("cw_e")));  // exactly at the radius
  EXPECT_TRUE(g.Enabled(PointOf("ccw_e")));  // 3 m inside, 5 m away
  traffic_->EnableAllWayPoints();
  EXPECT_TRUE(g.Enabled(PointOf("cw_e")));
}

TEST_F(TrafficPackage, ARemovedCarRejoinsOnlyWhenHandedBack) {
  Start(3);
  Run(1.0f);
  ASSERT_EQ(traffic_->DrivenCount(), 3);
  GameObject* car = Cars(true).front();
  Ref<GameObject> kept(car);
  traffic_->RemoveVehicle(*car);
  traffic_->SetDensity(2);
  EXPECT_FALSE(traffic_->Has(*car));
  EXPECT_EQ(traffic_->VehicleCount(), 2);
  traffic_->RemoveVehicle(*car);  // no longer the package's: nothing happens
  traffic_->StopDriving(*car);

  // Blown up: its traffic component off while it burns. The package leaves it where it is.
  car->GetComponent<TrafficCar>()->SetEnabled(false);
  const glm::vec3 where = car->GetTransform().Position();
  Run(1.0f);
  EXPECT_TRUE(car->ActiveSelf());
  EXPECT_EQ(car->GetTransform().Position(), where);
  EXPECT_FALSE(traffic_->Has(*car));

  // Unloaded and repaired: handed back, it goes to the pool and is the next one spawned.
  car->GetComponent<TrafficCar>()->SetEnabled(true);
  Run(0.02f);
  EXPECT_FALSE(car->ActiveSelf());
  traffic_->SetDensity(3);
  Run(0.1f);
  EXPECT_TRUE(kept->ActiveSelf());
  EXPECT_TRUE(traffic_->Drives(*car));
  EXPECT_EQ(Cars(true).size() + Cars(false).size(), 3u);  // no new copy was needed
}

TEST_F(TrafficPackage, ACarPlacedInTheLevelStaysOutOfTheTraffic) {
  Start(2);
  auto parked = GameObject::Create(world_, "Parked");
  auto car = parked->AddComponent<TrafficCar>();
  car->SetEnabled(false);
  car->SetEnabled(true);
  Run(1.0f);
  EXPECT_TRUE(parked->ActiveSelf());
  EXPECT_FALSE(traffic_->Has(*parked));
}

// With bodies: the package moves them as kinematic bodies, and hands them over to physics.
class TrafficBodies : public TrafficPackage {
 protected:
  TrafficBodies() {
    physics::PhysicsSystem::For(world_);
    template_->AddComponent<physics::Rigidbody>()->SetUseGravity(false);
    template_->AddComponent<physics::BoxCollider>();
    template_->AddComponent<Car>()->SetEnabled(false);
  }
};

TEST_F(TrafficBodies, StopAndContinueDrivingHandTheBodyOver) {
  Start(1);
  Run(2.0f);
  ASSERT_EQ(Cars(true).size(), 1u);
  GameObject& car = *Cars(true).front();
  auto body = car.GetComponent<physics::Rigidbody>();
  EXPECT_TRUE(traffic_->Drives(car));
  EXPECT_TRUE(body->IsKinematic());
  const glm::vec3 a = car.GetTransform().Position();
  Run(0.5f);
  EXPECT_GT(glm::length(car.GetTransform().Position() - a), 1.0f);

  traffic_->StopDriving(car);
  EXPECT_FALSE(traffic_->Drives(car));
  EXPECT_TRUE(traffic_->Has(car));
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_GT(glm::length(body->Velocity()), 1.0f);  // rolls on at the speed it had
  Run(1.0f);
  EXPECT_FALSE(traffic_->Drives(car));
  // Still the package's, but off the lanes: another car keeps the density.
  EXPECT_EQ(traffic_->VehicleCount(), 2);
  EXPECT_EQ(traffic_->DrivenCount(), 1);

  traffic_->SetDensity(2);  // room for both, or the farthest would go back to the pool
  traffic_->ContinueDriving(car);
  Run(0.1f);
  EXPECT_TRUE(traffic_->Drives(car));
  EXPECT_TRUE(body->IsKinematic());

  // Driven by its Car (the chase takes over): the package lets go.
  car.GetComponent<Car>()->SetEnabled(true);
  Run(0.1f);
  EXPECT_FALSE(traffic_->Drives(car));
}

TEST_F(TrafficPackage, BadLanesAreRefusedAndTheOldOnesKept) {
  const int points = traffic_->Simulation()->Graph().PointCount();
  EXPECT_THROW(traffic_->SetLanes({{"Main", {Point("a", {0, 0, 0}, {"b"})}}}), LaneGraphError);
  EXPECT_EQ(traffic_->Simulation()->Graph().PointCount(), points);
}

}  // namespace
}  // namespace engine::traffic
