#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../ecs_scene_fixture.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/traffic/car.h"
#include "gameplay/movement/patrol_system.h"
#include "gameplay/vehicles/ai_car_chase_system.h"
#include "tests/engine/nav/nav_fixture.h"

namespace {

using namespace tarnwell::core::ecs;
using engine::scene::GameObject;
using engine::scene::Ref;
using movement::patrol::PatrolComp;
using movement::patrol::PatrolPoint;

// A grid of streets 8 m wide whose centre lines run at x, z = +-18 from edge to edge of the
// level; the block they close in the middle is 28 m square and built on, and its four crossings
// are open on every side, as the City's are.
constexpr float kLine = 18.0f;

std::shared_ptr<engine::nav::NavMeshData> StreetGrid() {
  using nav_test::BoxSource;
  std::vector<engine::nav::NavMeshBuildSource> sources = {BoxSource({-40, -1, -40}, {40, 0, 40})};
  for (float line : {-kLine, kLine}) {
    sources.push_back(BoxSource({-40, 0, line - 4}, {40, 0.05f, line + 4}, 3));
    sources.push_back(BoxSource({line - 4, 0, -40}, {line + 4, 0.05f, 40}, 3));
  }
  return engine::nav::NavMeshData::Build(sources, nav_test::SmallSettings());
}

class PatrolDriveTest : public tarnwell::testing::EcsSceneFixture {
 protected:
  void SetUp() override {
    EcsSceneFixture::SetUp();
    engine::nav::NavSystem::For(scene_).SetNavMeshData(StreetGrid());
    engine::physics::PhysicsSystem::For(scene_);
    Box("Ground", {0, -0.5f, 0}, {120, 1, 120});
    Box("Block", {0, 2.5f, 0}, {28, 5, 28});
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    systems_->Add<car::ai::AiCarChaseSystem>().Add<movement::patrol::PatrolSystem>().Inject(
        &scene_.GetTime(), &scene_);
    systems_->Init();
  }
  void Box(const char* name, const glm::vec3& at, const glm::vec3& size) {
    auto go = GameObject::Create(scene_, name);
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale(size);
    go->AddComponent<engine::physics::BoxCollider>();
  }

  // A 1200 kg car on four wheels with the police driver, patrolling the block's crossings.
  int PatrolCar(const glm::vec3& at) {
    const int e = NewObjectEntity(at, "Patrol Car");
    GameObject& go = TransformOf(e).GetGameObject();
    go.AddComponent<engine::physics::Rigidbody>()->SetMass(1200.0f);
    // Its origin at the ground, as the car templates have it.
    auto body = go.AddComponent<engine::physics::BoxCollider>();
    body->SetSize(glm::vec3(2.0f, 1.0f, 4.4f));
    body->SetCenter(glm::vec3(0.0f, 1.0f, 0.0f));
    auto wheels = GameObject::Create(go.GetTransform(), "WheelsControl");
    for (float x : {-0.9f, 0.9f}) {
      for (float z : {-1.5f, 1.5f}) {
        GameObject::Create(wheels->GetTransform(), "Wheel")
            ->GetTransform()
            .SetLocalPosition(glm::vec3(x, 0.4f, z));
      }
    }
    auto drivable = go.AddComponent<engine::traffic::Car>();
    drivable->SetWheelsControl(Ref<engine::scene::Transform>(&wheels->GetTransform()));
    drivable->SetEnabled(false);
    car::CarComp& car = Add<car::CarComp>(e);
    car.Car = drivable;
    car.WheelsControl = wheels;
    car::ai::AiCarComp& ai = Add<car::ai::AiCarComp>(e);
    ai.AccelerationController = PID(15, 0.1f, 0);
    ai.SteeringController = PID(4, 0.1f, 0);
    ai.SeekerOffset = {0, 0, 2.5f};
    ai.AngleNormalizer = 5;
    ai.DistanceNormalizer = 10;
    ai.StuckDistanceThresh = 0.5f;
    ai.MaxTurnDistance = 7;
    PatrolComp& patrol = Add<PatrolComp>(e);
    patrol.loop = true;
    for (glm::vec2 p : {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
      PatrolPoint point;
      point.position = glm::vec3(p.x * kLine, 0, p.y * kLine);
      patrol.points.push_back(point);
    }
    return e;
  }
};

TEST_F(PatrolDriveTest, APatrolCarDrivesItsStreetsRoundTheBlock) {
  const int e = PatrolCar({-kLine, 0.2f, -5.0f});
  float offLine = 0.0f;
  for (int frame = 0; frame < 60 * 10 && Get<PatrolComp>(e).currentIndex == 0; ++frame) {
    Frame();
    offLine = std::max(offLine, std::abs(TransformOf(e).Position().x + kLine));
  }
  EXPECT_EQ(Get<PatrolComp>(e).currentIndex, 1);  // the crossing ahead was reached
  // On round the block's three other crossings and back to the first within a minute.
  for (int frame = 0; frame < 60 * 60 && Get<PatrolComp>(e).laps < 1; ++frame) Frame();
  EXPECT_EQ(Get<PatrolComp>(e).laps, 1);
  EXPECT_LT(offLine, 1.0f);  // straight down the street
  EXPECT_GT(Get<car::CarComp>(e).Car->CurrentSpeed(), 5.0f);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
