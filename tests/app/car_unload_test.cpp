/*
 * Takes a car out of the running traffic of the shipped level, wrecks it in several ways, unloads
 * it and checks that each kind of damage is undone. The fixture supplies the booted game; the test
 * picks the car through the ECS, harms it through its voxels, components and transform, and calls
 * the unload directly. The order matters: the intact state is recorded first, the wreck is
 * confirmed before unloading, and only then is the car asked for again.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>

#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/car_components.h"
#include "gameplay/vfx/dead_car_vfx_system.h"
#include "tests/app/shipped_game.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/destructions/damage_data.h"

namespace tarnwell::app {
namespace {

namespace ce = core::ecs;
using engine::scene::Ref;

class CarUnload : public testing::ShippedGame {
 protected:
  CarUnload() : ShippedGame("car_unload") {}

  // Counts sixty frames to the second, so 0.5 runs 30 frames.
  void Seconds(double seconds) {
    for (int i = 0; i < seconds * 60; ++i) Frame();
  }
  // The entity of a car the traffic drives now, or -1.
  int DrivenCar(engine::traffic::TrafficComponent& traffic) {
    // Takes the first match in the filter's order and asks the traffic itself, so parked cars and
    // idle ones are passed over.
    engine::ecs::EcsWorld& ecs = *GameEcs();
    for (int e : ecs.Filter<engine::ecs::Inc<ce::car::CarComp, ce::common::GameObjectComp>>()) {
      const auto& go = ecs.GetPool<ce::common::GameObjectComp>().Get(e).GameObject;
      if (go && traffic.Drives(*go)) return e;
    }
    return -1;
  }
};

// The wreck of a traffic car, carved, burnt and blown up, comes back from unloading as the
// template made it and drives in the traffic again.
TEST_F(CarUnload, ABlownUpTrafficCarComesBackIntactAndDrives) {
  engine::ecs::EcsWorld& ecs = *GameEcs();
  auto traffic = world_->FindObjectOfType<engine::traffic::TrafficComponent>();
  ASSERT_TRUE(traffic);
  int monster = -1;
  for (int e : ecs.Filter<engine::ecs::Inc<ce::player::PlayerComp>>()) monster = e;
  ASSERT_GE(monster, 0);
  // The traffic may already be running from the level's own start; it is started around the
  // monster only if it is not.
  if (!traffic->Started()) {
    traffic->StartTraffic(ecs.GetPool<ce::common::GameObjectComp>().Get(monster).Transform);
  }
  traffic->SetDensity(3);
  Seconds(1.0);
  const int entity = DrivenCar(*traffic);
  ASSERT_GE(entity, 0);
  // A copy, so the handles to the effects and renderers stay usable whatever happens to the pool's
  // record while the car is blown up and unloaded.
  const ce::car::CarComp car = ecs.GetPool<ce::car::CarComp>().Get(entity);
  const Ref<engine::scene::GameObject> object =
      ecs.GetPool<ce::common::GameObjectComp>().Get(entity).GameObject;
  auto& voxels = *car.DestructibleVoxels;
  // The reference count has to be read before any damage; both the wreck check and the final
  // comparison use it.
  const int intact = voxels.VoxelsCount();
  ASSERT_GT(intact, 0);

  engine::jobs::NativeList<quillast::voxel_engine::VoxelData> carved(engine::jobs::Allocator::Temp);
  // Carves the body directly, one metre above the car's origin, so voxels are missing whatever the
  // explosion itself does.
  voxels.Damage(std::make_shared<quillast::voxel_engine::destructions::BaseDamageData>(
                    object->GetTransform().Position() + glm::vec3(0, 1, 0), 2.0f),
                carved);
  ecs.GetPool<ce::car::CarExplodeComp>().Add(entity);
  Seconds(0.5);
  // Proves the car really is damaged; without this the checks after unloading could pass on a car
  // that was never touched.
  ASSERT_LT(voxels.VoxelsCount(), intact);
  ASSERT_TRUE(car.Explosion->ActiveSelf()) << "blown up";
  // Rolled almost onto its roof and shrunk to 0.3, so that the scale and upright checks below have
  // something to restore.
  object->GetTransform().SetEulerAngles({0, 30, 170});
  object->GetTransform().SetLocalScale(glm::vec3(0.3f));
  ce::vfx::DeadCarVfxSystem::Unload(ecs, entity);  // as the wreck's sequence ends
  Seconds(0.5);

  EXPECT_EQ(voxels.VoxelsCount(), intact);
  const auto& health = ecs.GetPool<ce::health::HealthComp>().Get(entity);
  EXPECT_EQ(health.Health, health.MaxHealth);
  const auto* config = core::ServiceLocator::Get<core::configs::GameConfig>();
  // Loaded by the path in the game's config and compared by identity, so a copy that merely looks
  // the same would not pass.
  const auto intactMaterial =
      world_->GetResources().Load<engine::render::MaterialAsset>(config->CarMaterial);
  ASSERT_TRUE(intactMaterial);
  EXPECT_EQ(car.BodyMeshRenderers.front()->SharedMaterial(), intactMaterial->GetMaterial());
  EXPECT_EQ(object->GetTransform().LocalScale(), glm::vec3(1.0f));
  // The y of the up vector is the cosine of the tilt: 0.99 allows about 8 degrees, while heading
  // is free.
  EXPECT_GT(object->GetTransform().Up().y, 0.99f) << "upright";
  for (const auto& effect : {car.Fire, car.Smoke, car.Explosion, car.DisappearVfx}) {
    EXPECT_FALSE(effect->ActiveSelf()) << effect->Name();
  }
  EXPECT_TRUE(car.CarHolder->ActiveSelf());
  // Leftover state components would matter as much as leftover looks, since the entity is used
  // again.
  EXPECT_FALSE(ecs.GetPool<ce::car::CarFireComp>().Has(entity));
  EXPECT_FALSE(ecs.GetPool<ce::car::DroppedCarComp>().Has(entity));
  // A replacement took its place when it blew up: it drives again when one more car is wanted.
  traffic->SetDensity(traffic->Density() + 1);
  // Waits up to 240 frames and stops as soon as the traffic has taken this very object.
  for (int i = 0; i < 4 * 60 && !traffic->Drives(*object); ++i) Frame();
  EXPECT_TRUE(traffic->Drives(*object)) << "back in the traffic";
}

}  // namespace
}  // namespace tarnwell::app
