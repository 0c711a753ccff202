/*
 * Follows a dead car through its whole end: explosion, wait, disappear effect, second wait, unload
 * request. Tests build a car with Car(), advance frames and look at which of its parts are active
 * and which components its entity carries. Both waits run in game time and span many frames, so
 * the tests also cover what happens when the car's entity or the systems go away in between.
 */
#include "gameplay/vfx/dead_car_vfx_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/rigidbody.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/traffic/traffic_car.h"
#include "gameplay/combat/explosion_components.h"
#include "gameplay/world/unload_components.h"
#include "tests/gameplay/vfx/vfx_fixture.h"

namespace tarnwell::testing {
namespace {

using core::ecs::car::CarComp;
using core::ecs::car::DroppedCarComp;
using core::ecs::explosion::ExplosionComp;
using core::ecs::optimization::UnloadComp;
using core::ecs::vfx::DeadCarVfxComp;
using core::ecs::vfx::DeadCarVfxSystem;
using engine::scene::GameObject;
using engine::scene::Ref;

class DeadCars : public VfxFixture {
 protected:
  void SetUp() override {
    VfxFixture::SetUp();
    config_.CarExplodedVfxDelay = 5.0f;
    config_.CarExplosionRadius = 6.0f;
    config_.CarExplosionDamage = 40.0f;
    config_.CarDestroyedMaterial = "Burnt";
    Start<DeadCarVfxSystem>();
  }
  Ref<GameObject> Part(GameObject& car, const char* name, bool active) {
    auto part = GameObject::Create(scene_, name);
    part->GetTransform().SetParent(&car.GetTransform(), false);
    part->SetActive(active);
    return part;
  }
  // A dead car at (3, 0, 4) with its explosion, smoke, disappear effect, holder and body.
  int Car(bool ignoreTraffic = false) {
    const int entity = NewObjectEntity({3, 0, 4}, "Car");
    GameObject& go = *Get<core::ecs::common::GameObjectComp>(entity).GameObject;
    body_ = go.AddComponent<engine::physics::Rigidbody>();
    // Without gravity the body does not fall away from (3, 0, 4), which the explosion's position
    // is compared with.
    body_->SetUseGravity(false);
    CarComp& car = Add<CarComp>(entity);
    car.IgnoreTraffic = ignoreTraffic;
    car.Explosion = Part(go, "Explosion", false);
    car.Smoke = Part(go, "Smoke", true);
    car.DisappearVfx = Part(go, "Disappear", false);
    car.CarHolder = Part(go, "Holder", true);
    car.BodyMeshRenderers.push_back(car.CarHolder->AddComponent<engine::render::MeshRenderer>());
    car.TrafficCar = go.AddComponent<engine::traffic::TrafficCar>();
    // This component marks the car for the system; it is gone once the disappear effect starts.
    Add<DeadCarVfxComp>(entity);
    return entity;
  }
  CarComp& CarOf(int entity) { return Get<CarComp>(entity); }
  // Frames of 0.1 s real time until `seconds` of game time have passed.
  void Run(double seconds) {
    // Frame takes real time, so game time per frame shrinks with the time scale: 4.8 s takes 48
    // frames at scale 1 and 96 at 0.5. The small margin in the loop stops rounding from adding a
    // frame.
    const double step = 0.1 * scene_.GetTime().TimeScale();
    for (double t = 0; t < seconds - 1e-6; t += step) Frame(0.1);
  }

  // Belongs to the car made last; a further call to Car() replaces it.
  Ref<engine::physics::Rigidbody> body_;
};

TEST_F(DeadCars, ExplodeAtOnceDisappearAfterTheDelayAndUnloadTwoSecondsLaterInGameTime) {
  for (float timeScale : {1.0f, 0.5f}) {
    SCOPED_TRACE(timeScale);
    scene_.GetTime().SetTimeScale(timeScale);
    const int entity = Car();
    const CarComp car = CarOf(entity);
    Frame(0.1);
    EXPECT_TRUE(car.Explosion->ActiveSelf());
    EXPECT_FALSE(car.Smoke->ActiveSelf());
    ASSERT_EQ(Count<ExplosionComp>(), 1);
    for (int e : ecs_.Filter<engine::ecs::Inc<ExplosionComp>>()) {
      EXPECT_LT(glm::length(Get<ExplosionComp>(e).Position - glm::vec3(3, 0, 4)), 0.01f);
      EXPECT_EQ(Get<ExplosionComp>(e).Radius, 6.0f);
      EXPECT_EQ(Get<ExplosionComp>(e).Damage, 40.0f);
      // Removed so that the count at the end, which must be 0, would reveal a second blast.
      ecs_.DelEntity(e);
    }
    EXPECT_FALSE(car.TrafficCar->Enabled());
    EXPECT_TRUE(Has<DroppedCarComp>(entity));

    // Counted from the end of the first frame at scale 1, the checks from here on fall at 4.8,
    // 5.1, 5.2, 7.0 and 7.3 s, on both sides of the 5 s delay and of the 2 s wait after it.
    Run(4.8);
    EXPECT_FALSE(car.DisappearVfx->ActiveSelf()) << "not before 5 s";
    Run(0.3);
    EXPECT_TRUE(car.DisappearVfx->ActiveSelf());
    EXPECT_FALSE(Has<DeadCarVfxComp>(entity));
    Frame(0.1);
    EXPECT_FALSE(car.Explosion->ActiveSelf());
    EXPECT_FALSE(car.CarHolder->ActiveSelf());
    // The body is held still only while the disappear effect plays; the unload step below releases
    // it again.
    EXPECT_TRUE(body_->IsKinematic());
    Run(1.8);
    EXPECT_FALSE(Has<UnloadComp>(entity)) << "not before 2 s more";
    Run(0.3);
    EXPECT_TRUE(Has<UnloadComp>(entity));
    EXPECT_FALSE(body_->IsKinematic());
    EXPECT_EQ(Count<ExplosionComp>(), 0) << "one explosion only";
    ecs_.DelEntity(entity);
  }
}

TEST_F(DeadCars, AnExplosionAlreadyOnGivesNoSecondBlastButTheCarStillDisappears) {
  const int entity = Car(true);
  // An active explosion object counts as already exploded, so the whole blast step is passed over:
  // the smoke stays on as well.
  CarOf(entity).Explosion->SetActive(true);
  const CarComp car = CarOf(entity);
  Frame(0.1);
  EXPECT_EQ(Count<ExplosionComp>(), 0);
  EXPECT_TRUE(car.Smoke->ActiveSelf());
  EXPECT_TRUE(car.TrafficCar->Enabled());
  EXPECT_FALSE(Has<DroppedCarComp>(entity));
  // Covers the 5 s delay and the 2 s after it, with 0.3 s to spare.
  Run(7.3);
  EXPECT_TRUE(car.DisappearVfx->ActiveSelf());
  EXPECT_TRUE(Has<UnloadComp>(entity));
}

TEST_F(DeadCars, ACarLeftOutOfTheTrafficKeepsItsTrafficCar) {
  const int entity = Car(true);
  Frame(0.1);
  EXPECT_TRUE(CarOf(entity).TrafficCar->Enabled());
  EXPECT_TRUE(CarOf(entity).Explosion->ActiveSelf());
}

TEST_F(DeadCars, AnInactiveCarIsUnloadedAtOnce) {
  const int entity = Car();
  // An inactive car skips the blast and both waits, and is handed over for unloading in the first
  // frame.
  Get<core::ecs::common::GameObjectComp>(entity).GameObject->SetActive(false);
  Frame(0.1);
  EXPECT_TRUE(Has<UnloadComp>(entity));
  EXPECT_FALSE(Has<DeadCarVfxComp>(entity));
  EXPECT_EQ(Count<ExplosionComp>(), 0);
}

TEST_F(DeadCars, ACarGoneOrALevelUnloadedDuringTheWaitIsTouchedNowhere) {
  const int recycled = Car();
  const int kept = Car();
  Run(5.1);
  ecs_.DelEntity(recycled);  // unloaded and recycled by another system
  // Takes over the number just freed, so a pending wait that remembered only the number would mark
  // this entity for unloading.
  const int other = ecs_.NewEntity();
  Add<core::ecs::common::GameObjectComp>(other);
  Run(2.3);
  EXPECT_TRUE(Has<UnloadComp>(kept));
  EXPECT_FALSE(Has<UnloadComp>(other)) << "a reused entity number is another car";

  const int late = Car();
  Run(5.1);
  systems_->Destroy();  // the level ends mid-wait
  // Only the scene is ticked, as the systems are gone. Another 3 s brings the total to 8.1 s, past
  // the point where the unload would have come due.
  for (int i = 0; i < 30; ++i) scene_.Tick(0.1);
  EXPECT_FALSE(Has<UnloadComp>(late));
}

TEST_F(DeadCars, TheBodyTakesTheBurntMaterial) {
  // Installed before the first frame, in which the car explodes and its body renderers are given
  // the configured material.
  engine::render::InstallMaterialLoader(scene_);
  const int entity = Car();
  Frame(0.1);
  const auto& renderer = CarOf(entity).BodyMeshRenderers.front();
  ASSERT_TRUE(renderer->SharedMaterial());
  EXPECT_FLOAT_EQ(renderer->SharedMaterial()->GetColor().r, 0.2f);
  EXPECT_FLOAT_EQ(renderer->SharedMaterial()->GetColor().g, 0.1f);
}

}  // namespace
}  // namespace tarnwell::testing
