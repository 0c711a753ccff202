/*
 * Follows the shipped helicopter prefab from hovering to wreck, and checks which prefabs each
 * enemy stage brings in. The fixture instantiates the prefab, lets a few frames pass and looks up
 * its entity. The first test then drives everything by writing the health component and stepping
 * frames, and reads back effects, constraints and height. The second test steps no frames: it
 * loads the configuration from the shipped assets and compares prefab names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/component_types.h"
#include "core/common/common_components.h"
#include "core/config/game_config.h"
#include "core/services/service_locator.h"
#include "engine/camera/impulse.h"
#include "engine/ecs/ecs_systems.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_asset.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "engine/tasks/world_tasks.h"
#include "tests/app/template_world.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/combat/shoot_components.h"
#include "gameplay/movement/agent_components.h"
#include "gameplay/police/helicopter_components.h"
#include "gameplay/police/helicopter_systems.h"
#include "gameplay/vehicles/car_components.h"

namespace tarnwell::app {
namespace {

using core::ecs::helicopter::FireAbleComp;
using core::ecs::helicopter::HelicopterComp;
using engine::physics::Rigidbody;
using engine::physics::RigidbodyConstraints;
using engine::scene::GameObject;

// The shipped helicopter over flat ground with real physics and the helicopter systems run after
// each frame, with the shipped configuration.
class ShippedHelicopter : public TemplateWorld {
 protected:
  // A failed ASSERT in here makes GoogleTest skip the test body, so the test can use helicopter_
  // and entity_ without checking them again.
  void SetUp() override {
    MakeWorld();
    config_ = core::configs::LoadGameConfig(world_->GetResources());
    MakeEcs();
    systems_->Add<core::ecs::helicopter::HelicopterHealthSystem>();
    systems_->Inject(&config_, &world_->GetTime(), world_.get());
    systems_->Init();
    AddGround(60);
    auto tmpl = world_->GetResources().Load<GameObject>("Prefabs/Police/Helicopter");
    ASSERT_TRUE(tmpl);
    helicopter_ = world_->Instantiate(*tmpl);
    Frames(3);
    auto found = ecs_->Filter<engine::ecs::Inc<HelicopterComp>>();
    // Exactly one match is required, so front() below neither reads an empty list nor picks among
    // several.
    ASSERT_EQ(found.GetEntitiesCount(), 1);
    entity_ = found.Entities().front();
  }
  template <class T>
  bool Has() {
    return ecs_->GetPool<T>().Has(entity_);
  }
  float Height() { return helicopter_->GetTransform().Position().y; }

  core::configs::GameConfig config_;
  engine::scene::Ref<GameObject> helicopter_;
  int entity_ = -1;
};

TEST_F(ShippedHelicopter, HoversArmedUntilItsHealthIsGoneThenFallsBurnsAndExplodes) {
  EXPECT_TRUE(Has<core::ecs::movement::AgentComp>());
  EXPECT_TRUE(Has<core::ecs::shoot::GunHolderComp>());
  const FireAbleComp& fx = ecs_->GetPool<FireAbleComp>().Get(entity_);
  ASSERT_TRUE(fx.Smoke && fx.Fire && fx.Explosion && fx.ImpulseSource);
  ASSERT_EQ(fx.BodyMeshRenderers.size(), 1u);
  auto body = helicopter_->GetComponent<Rigidbody>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->UseGravity());
  // Gravity is on, so the frozen constraints are what hold the body up: left free, it would drop
  // about 4.9 m in the 60 frames below under ordinary gravity.
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeAll);
  Frames(60);
  EXPECT_NEAR(Height(), 0.0f, 1e-3f);  // its collider rides above the root: in the air

  auto& health = ecs_->GetPool<core::ecs::health::HealthComp>().Get(entity_);
  // CarSmokePercentage is used as a multiplier of MaxHealth. Health lands right on the product, so
  // smoke has to start at the threshold, not just below it.
  health.Health = health.MaxHealth * config_.CarSmokePercentage;
  Frames(1);
  EXPECT_TRUE(fx.Smoke->ActiveSelf());
  health.Health = 0;
  Frames(1);
  EXPECT_TRUE(fx.Fire->ActiveSelf());
  EXPECT_EQ(body->Constraints(), RigidbodyConstraints::None);
  const int fireFrames = static_cast<int>(config_.CarFireTime * 60.0f);
  // One frame has burned already. With a CarFireTime of 5, fireFrames would be 300: this stops 298
  // frames after health reached 0, still too early for DieComp, and the loop below allows up to 6
  // more. That absorbs rounding of the burn time but still rejects a much earlier or later
  // explosion.
  Frames(fireFrames - 3);
  EXPECT_FALSE(Has<core::ecs::death::DieComp>());
  EXPECT_LT(Height(), -5.0f);  // fell most of the way down
  for (int i = 0; i < 6 && !Has<core::ecs::death::DieComp>(); ++i) Frames(1);
  ASSERT_TRUE(Has<core::ecs::death::DieComp>());
  EXPECT_TRUE(fx.Explosion->ActiveSelf());
  EXPECT_FALSE(fx.Fire->ActiveSelf());
  // The wreck at 0 health lights its fire again and burns on, without a second explosion.
  Frames(30);
  EXPECT_TRUE(fx.Fire->ActiveSelf());
  EXPECT_FALSE(Has<core::ecs::car::CarExplodeComp>());
}

TEST(ShippedEnemies, OfficersComeFirstPoliceCarsSecondAndTheHelicopterThird) {
  engine::scene::WorldOptions options;
  options.assetsRoot = TARNWELL_ASSETS_DIR;
  engine::scene::World world(options);
  const auto config = core::configs::LoadGameConfig(world.GetResources());
  const auto& stages = config.EnemiesConfig.SpawData;
  // The checks below index named[0] to named[2], so any other count has to stop the test here.
  ASSERT_EQ(stages.size(), 3u);
  // One list per stage, in configuration order and with duplicates kept, so a reordered or
  // repeated prefab fails as well as a missing one.
  std::vector<std::vector<std::string>> named;
  for (const auto& stage : stages) {
    std::vector<std::string> prefabs;
    for (const auto& spawner : stage.SpawnersConfig) {
      for (const auto& p : spawner.PrefabsData) prefabs.push_back(p.Prefab);
    }
    named.push_back(prefabs);
  }
  const std::string officer = "Prefabs/Police/PoliceOfficer", car = "Prefabs/Police/PoliceCar",
                    helicopter = "Prefabs/Police/Helicopter";
  EXPECT_EQ(named[0], (std::vector<std::string>{officer}));
  EXPECT_EQ(named[1], (std::vector<std::string>{officer, car}));
  EXPECT_EQ(named[2], (std::vector<std::string>{officer, car, helicopter}));
  for (std::size_t s = 1; s < stages.size(); ++s)
    EXPECT_LT(stages[s - 1].RequiredScore, stages[s].RequiredScore);
}

}  // namespace
}  // namespace tarnwell::app
