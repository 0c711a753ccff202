/*
 * Checks what UnloadSystem does with entities that carry an UnloadComp: some are marked for
 * destruction, while a traffic car is reset and handed back for another use. WreckedCar builds a
 * car with its state spoiled in many ways at once, and the tests check what a frame restores. One
 * test puts UnloadOutCameraSystem in front to see the two work together over several frames. The
 * car material is set in config_ before Start, since a name that cannot be found is already
 * reported there.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "core/mono_links/collider_mono_entity.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_theft_components.h"
#include "gameplay/world/unload_out_camera_system.h"
#include "gameplay/world/unload_system.h"
#include "tests/gameplay/world/optimisation_fixture.h"
#include "voxels/destruction/destruction_components.h"

namespace tarnwell::testing {
namespace {

namespace ce = core::ecs;
namespace opt = core::ecs::optimization;
using ce::car::CarComp;
using ce::common::DestroyComp;
using ce::common::GameObjectComp;
using engine::scene::GameObject;
using engine::scene::Ref;

class Unload : public OptimisationFixture {
 protected:
  // The material loader and the resource root have to be in place before a test starts the systems
  // or loads "Burnt" itself.
  void SetUp() override {
    OptimisationFixture::SetUp();
    engine::render::InstallMaterialLoader(scene_);
    scene_.GetResources().SetRoot(TARNWELL_TEST_FIXTURES "/vfx");
  }
  Ref<GameObject> Part(GameObject& car, const char* name, bool active) {
    auto part = GameObject::Create(scene_, name);
    part->GetTransform().SetParent(&car.GetTransform(), false);
    part->SetActive(active);
    return part;
  }
  // A traffic car as its last life left it: overturned, shrunk, burning, dead, dropped.
  int WreckedCar(const glm::vec3& position) {
    const int entity = NewObjectEntity(position, "Car");
    GameObject& go = *Get<GameObjectComp>(entity).GameObject;
    // Turned about two axes, so setting the car upright is not enough: the test also expects it to
    // face +z again, without the 40° of yaw.
    go.GetTransform().SetEulerAngles({0, 40, 180});
    go.GetTransform().SetLocalScale(glm::vec3(0.2f));
    CarComp& car = Add<CarComp>(entity);
    // Apart from the body and the collider, the parts begin in the opposite state to the one a
    // handed-back car must have, so a part that is not touched shows up as a failure.
    car.Explosion = Part(go, "Explosion", true);
    car.Smoke = Part(go, "Smoke", true);
    car.Fire = Part(go, "Fire", true);
    car.DisappearVfx = Part(go, "Disappear", true);
    car.CarHolder = Part(go, "Holder", false);
    car.Wheels = Part(go, "Wheels", false);
    car.WheelsControl = Part(go, "WheelsControl", true);
    car.BodyMeshRenderers.push_back(
        Part(go, "Body", true)->AddComponent<engine::render::MeshRenderer>());
    car.TrafficCar = go.AddComponent<engine::traffic::TrafficCar>();
    car.TrafficCar->SetEnabled(false);
    car.Car = go.AddComponent<engine::traffic::Car>();
    car.Empty = true;
    auto collider = Part(go, "Collider", true);
    // The collider is on layer 9 while its link remembers 3; unloading has to bring the remembered
    // layer back.
    collider->SetLayer(9);
    collider->AddComponent<ce::mono_links::ColliderMonoEntity>()->OriginalLayer = 3;
    Add<ce::health::HealthComp>(entity) = {100.0f, 0.0f};
    Add<ce::destruction::IgnoreDestructionComp>(entity);
    Add<ce::death::DeadComp>(entity);
    Add<ce::car::CarFireComp>(entity);
    Add<ce::car::DroppedCarComp>(entity);
    Add<ce::police::StopAndGoOutComp>(entity);
    Add<ce::car::theft::BlockedCarComp>(entity);
    Add<ce::vulkrag::MagnetDelayComp>(entity);
    Add<ce::car::ai::AiCarComp>(entity);
    Add<ce::car::passengers::CarPassengersComp>(entity).spawned = true;
    // Stands for a police car: after the unload the entity is expected to have a PoliceUnitComp.
    Add<ce::police::AddPoliceUnitOnRespawnComp>(entity);
    // The request is part of the wreck, so the first frame with UnloadSystem running resets the
    // car.
    Add<opt::UnloadComp>(entity);
    return entity;
  }
  GameObject& ObjectOf(int entity) { return *Get<GameObjectComp>(entity).GameObject; }
};

TEST_F(Unload, CarsOutOfTheTrafficPeopleAndHelicoptersAreDestroyed) {
  Start<opt::UnloadSystem>();
  const int parked = NewObjectEntity({0, 0, 0});
  // IgnoreTraffic is what sends this car to destruction; a car without it is handed back, as the
  // next test shows.
  Add<CarComp>(parked).IgnoreTraffic = true;
  const int human = NewObjectEntity({0, 0, 0});
  Add<ce::common::HumanComp>(human);
  const int destroying = NewObjectEntity({0, 0, 0});
  Add<ce::common::HumanComp>(destroying);
  Add<DestroyComp>(destroying) = {true, 4.0f};
  const int helicopter = NewObjectEntity({0, 0, 0});
  Add<ce::helicopter::HelicopterComp>(helicopter);
  const int other = NewObjectEntity({0, 0, 0});
  for (int e : {parked, human, destroying, helicopter, other}) Add<opt::UnloadComp>(e);
  Frame();
  for (int e : {parked, human, helicopter}) {
    EXPECT_TRUE(Has<DestroyComp>(e)) << e;
    EXPECT_FALSE(Has<opt::UnloadComp>(e)) << e;
  }
  EXPECT_EQ(Get<DestroyComp>(destroying).Time, 4.0f) << "a destruction already asked stands";
  EXPECT_TRUE(Has<opt::UnloadComp>(other)) << "nothing to unload it as: the request waits";
  // Counts the parked car, the human and the helicopter. The entity already being destroyed and
  // the one with nothing to unload it as are not counted.
  EXPECT_EQ(System<opt::UnloadSystem>().Unloads, 3);
}

TEST_F(Unload, ATrafficCarIsHandedBackInWorkingOrder) {
  config_.CarMaterial = "Burnt";
  Start<opt::UnloadSystem>();
  const int entity = WreckedCar({5, 0, 20});
  Frame();
  const CarComp& car = Get<CarComp>(entity);
  EXPECT_FALSE(Has<opt::UnloadComp>(entity));
  EXPECT_FALSE(Has<DestroyComp>(entity));
  EXPECT_EQ(Get<ce::health::HealthComp>(entity).Health, 100.0f);
  EXPECT_FALSE(Has<ce::destruction::IgnoreDestructionComp>(entity));
  EXPECT_FALSE(Has<ce::death::DeadComp>(entity));
  EXPECT_FALSE(Has<ce::car::CarFireComp>(entity));
  EXPECT_FALSE(Has<ce::car::DroppedCarComp>(entity));
  EXPECT_FALSE(Has<ce::police::StopAndGoOutComp>(entity));
  EXPECT_FALSE(Has<ce::car::theft::BlockedCarComp>(entity));
  EXPECT_FALSE(Has<ce::vulkrag::MagnetDelayComp>(entity));
  // The AiCarComp stays on the car and is switched off, whereas the components checked above are
  // removed.
  EXPECT_TRUE(Get<ce::car::ai::AiCarComp>(entity).Disable);
  // Clearing this mark matters for the next use: a car still marked as spawned would refuse to let
  // passengers out.
  EXPECT_FALSE(Get<ce::car::passengers::CarPassengersComp>(entity).spawned);
  EXPECT_TRUE(Has<ce::police::PoliceUnitComp>(entity));
  for (const auto& off :
       {car.Explosion, car.Smoke, car.Fire, car.DisappearVfx, car.WheelsControl}) {
    EXPECT_FALSE(off->ActiveSelf()) << off->Name();
  }
  EXPECT_TRUE(car.CarHolder->ActiveSelf());
  EXPECT_TRUE(car.Wheels->ActiveSelf());
  // The two drivers of the car change places: the TrafficCar component is on again and the Car
  // component is off.
  EXPECT_TRUE(car.TrafficCar->Enabled());
  EXPECT_FALSE(car.Car->Enabled());
  EXPECT_FALSE(car.Empty);
  EXPECT_EQ(
      car.BodyMeshRenderers[0]->SharedMaterial()->Name(),
      scene_.GetResources().Load<engine::render::MaterialAsset>("Burnt")->GetMaterial()->Name());
  const auto& transform = ObjectOf(entity).GetTransform();
  EXPECT_LT(glm::length(glm::vec3(transform.Up()) - glm::vec3(0, 1, 0)), 1e-5f);
  EXPECT_LT(glm::length(glm::vec3(transform.Forward()) - glm::vec3(0, 0, 1)), 1e-5f);
  EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0f));
  // The link sits on a child object, so it is searched for below the car; the layer checked is
  // that of the child.
  const auto link = ObjectOf(entity).GetComponentInChildren<ce::mono_links::ColliderMonoEntity>();
  EXPECT_EQ(link->GetGameObject().Layer(), 3);
  EXPECT_TRUE(errors_.empty());
}

// A police car unloaded out of view was handed back with its out-of-view time past the limit
// and unloaded again the next frame, and every frame after.
TEST_F(Unload, AHandedBackCarStartsItsOutOfViewTimeAfresh) {
  config_.EnemiesConfig.UnloadOutCameraTimer = 5.0f;
  // The order matters: the camera system runs first and UnloadSystem second, so the old timer is
  // gone when the first frame ends and a new one cannot appear before the next.
  Start<opt::UnloadOutCameraSystem, opt::UnloadSystem>();
  const int entity = WreckedCar(AtViewport(1.5f));
  Add<ce::police::PoliceUnitComp>(entity);
  // Six seconds are already past the limit of five, and the car stands at 1.5 across the viewport,
  // out of view, so the time goes on counting.
  Add<opt::InvisibleTimeComp>(entity).Time = 6.0f;
  Add<opt::UnloadOffSightComp>(entity);
  Frame(0.1);
  EXPECT_FALSE(Has<opt::InvisibleTimeComp>(entity));
  EXPECT_FALSE(Has<opt::UnloadOffSightComp>(entity));
  // Ten frames of 0.1 s bring the new timer to 1.0, well below 5. Had the old time survived, it
  // would read about 7 and the car would be unloaded again, which the count of one below rules
  // out.
  for (int i = 0; i < 10; ++i) Frame(0.1);
  EXPECT_FALSE(Has<opt::UnloadComp>(entity));
  EXPECT_NEAR(Get<opt::InvisibleTimeComp>(entity).Time, 1.0f, 1e-4f);
  EXPECT_EQ(System<opt::UnloadSystem>().Unloads, 1);
}

TEST_F(Unload, ACarMaterialNamingNothingIsOneErrorAndBodiesKeepTheirMaterial) {
  config_.CarMaterial = "Materials/Nowhere";
  Start<opt::UnloadSystem>();
  // The error comes from starting the system, before there is a car to unload.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("GameConfig.CarMaterial 'Materials/Nowhere'"), std::string::npos);
  const auto burnt = scene_.GetResources().Load<engine::render::MaterialAsset>("Burnt");
  for (int i = 0; i < 2; ++i) {
    const int entity = WreckedCar({0, 0, 20});
    // Gives the body a known material, so that the check after the frame can tell it was left
    // alone. Two cars go through the loop to show that unloading adds no further errors.
    Get<CarComp>(entity).BodyMeshRenderers[0]->SetSharedMaterial(burnt->GetMaterial());
    Frame();
    EXPECT_EQ(Get<CarComp>(entity).BodyMeshRenderers[0]->SharedMaterial(), burnt->GetMaterial());
  }
  EXPECT_EQ(errors_.size(), 1u);
}

}  // namespace
}  // namespace tarnwell::testing
