/*
 * Level text in JSON is read into a live world, and the resulting components are asked what they
 * took from it. The fixture registers the component types once, Load turns a text into root
 * objects inside a scene, and the tests query those roots. One test follows valid data down to the
 * lane graph; the other feeds a broken lane and checks both the log and the refusal to start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_registration.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"

namespace engine::traffic {
namespace {

class TrafficFiles : public ::testing::Test {
 protected:
  TrafficFiles() {
    // The physics system and both type registrations come before any Load, because the reader is
    // handed registry_ to resolve names such as "Rigidbody" and "TrafficCar".
    physics::PhysicsSystem::For(world_);
    physics::RegisterPhysicsTypes(registry_);
    RegisterTrafficTypes(registry_);
  }
  std::vector<scene::Ref<scene::GameObject>> Load(const std::string& text) {
    auto roots = serial::ReadObjects(world_, registry_, text, "City.scene.json");
    // The roots are read first and join the scene afterwards. The quoted 'City' expected in the
    // error message matches this scene name, not the file name, which goes on with a suffix.
    const scene::Scene city = world_.Scenes().CreateScene("City");
    for (auto& root : roots) world_.AttachToScene(*root, city);
    return roots;
  }

  scene::World world_;
  serial::TypeRegistry registry_;
};

TEST_F(TrafficFiles, ComponentsReadTheirFieldsFromLevelFiles) {
  // References go by id and may point forwards or across roots: the Car names object 3, a child
  // listed after it, and the second root's template list names object 1 in the first root.
  const auto roots = Load(R"({"objects": [
    {"id": 1, "name": "Sedan", "active": false,
     "components": [{"type": "Rigidbody", "mass": 1200},
                    {"type": "Car", "maxSpeed": 15, "backSteeringAngleLimit": 60,
                     "maxSteering": true, "wheelsControl": {"ref": 3}},
                    {"type": "TrafficCar"}],
     "children": [{"id": 3, "name": "WheelsControl"}]},
    {"name": "Traffic",
     "components": [{"type": "TrafficComponent", "maxVehicles": 12, "spawnRadius": 90,
       "vehicleTemplates": [{"ref": 1}],
       "lanes": [{"name": "Main", "points": [
         {"name": "a", "position": [0, 0, 0]}, {"name": "b", "position": [0, 0, 40],
          "next": ["a"]}]}],
       "crossings": [{"name": "X", "phases": [{"duration": 8, "green": ["a"]}]}]}]}]})");
  ASSERT_EQ(roots.size(), 2u);
  auto car = roots[0]->GetComponent<Car>();
  EXPECT_FLOAT_EQ(car->MaxSpeed(), 15.0f);
  EXPECT_FLOAT_EQ(car->BackSteeringAngleLimit(), 60.0f);
  EXPECT_TRUE(car->MaxSteering());
  EXPECT_EQ(car->WheelsControl()->Name(), "WheelsControl");
  EXPECT_TRUE(roots[0]->GetComponent<TrafficCar>());
  auto traffic = roots[1]->GetComponent<TrafficComponent>();
  EXPECT_EQ(traffic->MaxVehicleCount(), 12);
  ASSERT_NE(traffic->Simulation(), nullptr);
  const LaneGraph& g = traffic->Simulation()->Graph();
  EXPECT_EQ(g.PointCount(), 2);
  // b is the last point of its lane, so its first edge can only come from its "next" list, here
  // back to a.
  EXPECT_EQ(g.EdgeTo(g.FirstEdge(g.Find("b"))), g.Find("a"));
  EXPECT_TRUE(g.IsGreen(g.Find("a"), 3.0));  // a single phase is always green
}

TEST_F(TrafficFiles, BrokenLanesAreReportedWithTheLevelAndTheWayPoint) {
  std::vector<std::string> errors;
  // Subscribed before Load, so that errors raised while the level is read or attached are
  // collected too.
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    if (m.type == scene::LogType::Error || m.type == scene::LogType::Exception) {
      errors.push_back(m.message);
    }
  });
  // No lane defines a point c, so a's successor cannot be resolved and no simulation is built.
  const auto roots = Load(R"({"objects": [{"name": "Traffic",
     "components": [{"type": "TrafficComponent", "lanes": [{"name": "Main", "points": [
       {"name": "a", "position": [0, 0, 0], "next": ["c"]}]}]}]}]})");
  auto traffic = roots[0]->GetComponent<TrafficComponent>();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("'City'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("'a'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("'c'"), std::string::npos) << errors[0];
  EXPECT_EQ(traffic->Simulation(), nullptr);
  // It never starts, and says why.
  auto follower = scene::GameObject::Create(world_, "TrafficCenter");
  traffic->StartTraffic(scene::Ref<scene::Transform>(&follower->GetTransform()));
  EXPECT_FALSE(traffic->Started());
  EXPECT_FALSE(traffic->EnableWayPointsByNames({"a"}));
  EXPECT_NE(errors.back().find("cannot start"), std::string::npos);
}

}  // namespace
}  // namespace engine::traffic
