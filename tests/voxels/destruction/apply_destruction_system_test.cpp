/*
 * Checks how a destruction request is gated by size and then ends in critical damage, a cut with
 * its event and debris, or a refusal. The fixture runs the destruction systems in a fixed order on
 * an ECS world, with a voxel scene that supplies objects and the clock. A test adds a request to
 * an entity and the next run consumes it. Cuts finish later, so the voxel tests step frames until
 * an event entity appears. The last test reads the shipped analytics tables as text.
 */
#include "voxels/destruction/apply_destruction_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "core/pooling/pooling_system.h"
#include "engine/ecs/ecs_world.h"
#include "engine/fx/fx_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/game_object.h"
#include "engine/serial/scene_reader.h"
#include "engine/serial/type_registry.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/vfx/vfx_types.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "tests/voxels/support/voxel_scene.h"
#include "voxels/destruction/critical_damage_systems.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"
#include "voxels/engine/voxel_engine_config.h"

namespace tarnwell::core::ecs::destruction {
namespace {

using engine::ecs::EcsPackedEntity;
using quillast::voxel_engine::destructions::DestructableVoxels;
namespace vt = quillast::voxel_engine::testing;

// The destruction systems in their order, on a voxel scene whose clock gives the frame numbers.
class ApplyDestructionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    systems_ = std::make_unique<engine::ecs::EcsSystems>(ecs_);
    // The order of adding matters. The request system comes first, so critical damage it raises is
    // resolved in the same run, and the misc system comes last to take what the fracture, car and
    // human systems left. System() also relies on the first place.
    systems_->Add<ApplyDestructionSystem>();
    systems_->Add<ApplyCriticalFractureDestructionSystem>();
    systems_->Add<ApplyCriticalCarDestructionSystem>();
    systems_->Add<ApplyCriticalDamageHumanSystem>();
    systems_->Add<ApplyCriticalDamageMiscSystem>();
    engine::scene::Time* time = &scene_.world.GetTime();
    engine::scene::World* world = &scene_.world;
    // Addresses are handed over, so a test can still change config_ after SetUp and the systems
    // see the new value.
    systems_->Inject(&config_, time, world);
    systems_->Init();
  }
  void TearDown() override { systems_->Destroy(); }

  // The scene steps first, so the systems run with the new frame's number.
  void Frame() {
    scene_.Frame();
    systems_->Run();
  }
  int NewObject() {
    const int entity = ecs_.NewEntity();
    auto go = engine::scene::GameObject::Create(scene_.world, "Object");
    auto& record = ecs_.GetPool<common::GameObjectComp>().Add(entity);
    record.GameObject = go;
    record.Transform = engine::scene::Ref<engine::scene::Transform>(&go->GetTransform());
    return entity;
  }
  // A monster whose level has `size`.
  int Destructor(float size) {
    // The component gets the bare address of the size data. Each record has its own allocation, so
    // the address stays valid when the vector grows.
    sizes_.push_back(std::make_unique<configs::SizeData>());
    sizes_.back()->Size = size;
    const int entity = ecs_.NewEntity();
    ecs_.GetPool<vulkrag::SizeDataComp>().Add(entity).Data = sizes_.back().get();
    return entity;
  }
  // The destructor is stored packed, not as a bare number, so the request can still be told from a
  // later entity that reuses the number.
  void Request(int entity, int destructor) {
    auto& r = ecs_.GetPool<ApplyDestructionComp>().Add(entity);
    r.Radius = 1;
    r.DestructorEntity = ecs_.PackEntity(destructor);
  }
  template <class T>
  bool Has(int entity) {
    return ecs_.GetPool<T>().Has(entity);
  }
  ApplyDestructionSystem& System() {
    return dynamic_cast<ApplyDestructionSystem&>(*systems_->GetAllSystems().front());
  }
  int Events() {
    return ecs_.Filter<engine::ecs::Inc<AbstractVoxelsDamageEventComp>>().GetEntitiesCount();
  }

  // Members are destroyed in reverse order: the systems go before the config and the ECS world
  // they use, and the scene goes last, after the entities that refer to its objects.
  vt::VoxelScene scene_;
  engine::ecs::EcsWorld ecs_;
  configs::GameConfig config_;
  std::unique_ptr<engine::ecs::EcsSystems> systems_;
  std::vector<std::unique_ptr<configs::SizeData>> sizes_;
};

// What became of one request, by the monster's size and the object's requirements. A request that
// reaches the damage pass shows as the destructible's timed destroy.
TEST_F(ApplyDestructionTest, SizeGates) {
  // Critical shows as a magnet delay plus the ignore mark, Damaged as a timed destroy, and Refused
  // leaves none of these. Nothing keeps just the ignore mark that the case itself put on.
  enum class Outcome { Critical, Damaged, Refused, Nothing };
  struct Case {
    const char* name;
    std::optional<float> size;  // none: the destructor has no size
    bool deadDestructor;
    std::optional<float> destruction, damage;
    bool ignored;
    Outcome outcome;
  };
  // A size equal to the requirement is enough for destruction and for damage. In the fourth row
  // 1.5 is below the 2.0 needed to destroy but above the 1.0 needed to damage, so the object is
  // just damaged. With no living, sized destructor the requirements of 5 do not block, yet the hit
  // is not critical either.
  const Case cases[] = {
      {"equal size destroys outright", 2.0f, false, 2.0f, std::nullopt, false, Outcome::Critical},
      {"equal size is not blocked", 2.0f, false, std::nullopt, 2.0f, false, Outcome::Damaged},
      {"too small is refused", 1.0f, false, std::nullopt, 2.0f, false, Outcome::Refused},
      {"big enough to damage only", 1.5f, false, 2.0f, 1.0f, false, Outcome::Damaged},
      {"dead destructor passes", 1.0f, true, 5.0f, 5.0f, false, Outcome::Damaged},
      {"sizeless destructor passes", std::nullopt, false, 5.0f, 5.0f, false, Outcome::Damaged},
      {"protected entity", 9.0f, false, 1.0f, std::nullopt, true, Outcome::Nothing},
  };
  for (const Case& c : cases) {
    const int target = NewObject();
    auto& destructible = ecs_.GetPool<DestructibleComp>().Add(target);
    // The object's own time of 4 replaces the global one, so the timed destroy appears whatever
    // the config holds.
    destructible.OverrideGlobal = true;
    destructible.DestroyOnDestructionTime = 4;
    if (c.destruction)
      ecs_.GetPool<vulkrag::DestructionSizeRequirementComp>().Add(target).Size = *c.destruction;
    if (c.damage) ecs_.GetPool<vulkrag::DamageSizeRequirementComp>().Add(target).Size = *c.damage;
    if (c.ignored) ecs_.GetPool<IgnoreDestructionComp>().Add(target);
    const int destructor = c.size ? Destructor(*c.size) : ecs_.NewEntity();
    Request(target, destructor);
    // Deleted after the request has packed it, so the system meets a handle to a dead entity.
    if (c.deadDestructor) ecs_.DelEntity(destructor);
    Frame();
    // The request is consumed whatever the outcome.
    EXPECT_FALSE(Has<ApplyDestructionComp>(target)) << c.name;
    // Critical damage of a plain object is resolved in the same frame: it flies to the magnet.
    EXPECT_EQ(Has<vulkrag::MagnetDelayComp>(target), c.outcome == Outcome::Critical) << c.name;
    EXPECT_EQ(Has<common::DestroyComp>(target), c.outcome == Outcome::Damaged) << c.name;
    EXPECT_EQ(Has<IgnoreDestructionComp>(target),
              c.outcome == Outcome::Critical || c.outcome == Outcome::Nothing)
        << c.name;
  }
}

TEST_F(ApplyDestructionTest, DestroyTimerOfDestructibles) {
  config_.DestructiblesConfig.DestroyOnDestructionTime = 3;
  const int destructor = Destructor(1);
  const int global = NewObject();
  ecs_.GetPool<DestructibleComp>().Add(global);
  const int overridden = NewObject();
  // The override is on but its time is left at the default, so the global 3 must not be used and
  // no timer is added.
  ecs_.GetPool<DestructibleComp>().Add(overridden).OverrideGlobal = true;
  const int kept = NewObject();
  ecs_.GetPool<DestructibleComp>().Add(kept);
  // A timer already running must keep its 10 and not be shortened to the global 3.
  ecs_.GetPool<common::DestroyComp>().Add(kept) = {true, 10};
  for (int e : {global, overridden, kept}) Request(e, destructor);
  Frame();
  ASSERT_TRUE(Has<common::DestroyComp>(global));
  EXPECT_TRUE(ecs_.GetPool<common::DestroyComp>().Get(global).Delayed);
  EXPECT_EQ(ecs_.GetPool<common::DestroyComp>().Get(global).Time, 3);
  EXPECT_FALSE(Has<common::DestroyComp>(overridden));
  EXPECT_EQ(ecs_.GetPool<common::DestroyComp>().Get(kept).Time, 10);
}

// Adds critical damage directly, without a request, to see which system takes which object.
// Afterwards no object keeps the damage mark, and all of them carry the ignore mark.
TEST_F(ApplyDestructionTest, CriticalDamageByKindOfObject) {
  const int monster = Destructor(1);
  const int human = NewObject();
  ecs_.GetPool<common::HumanComp>().Add(human);
  ecs_.GetPool<health::HealthComp>().Add(human) = {100, 100};
  const int car = NewObject();
  ecs_.GetPool<car::CarComp>().Add(car);
  const int exploding = NewObject();
  ecs_.GetPool<car::CarComp>().Add(exploding);
  ecs_.GetPool<car::CarExplodeComp>().Add(exploding);
  const int fracture = NewObject();
  ecs_.GetPool<FractureComp>().Add(fracture);
  for (int e : {human, car, exploding, fracture})
    ecs_.GetPool<ApplyCriticalDamageComp>().Add(e).Damager = ecs_.PackEntity(monster);
  Frame();
  // A human is not sent off as a whole: critical damage takes the health from 100 to 0.
  EXPECT_EQ(ecs_.GetPool<health::HealthComp>().Get(human).Health, 0);
  EXPECT_TRUE(Has<car::CarExplodeComp>(car));
  EXPECT_FALSE(Has<vulkrag::MagnetForceComp>(car));
  // The car already exploding falls to the misc system: it flies to the magnet after a delay.
  EXPECT_TRUE(Has<vulkrag::MagnetForceComp>(exploding));
  EXPECT_TRUE(Has<vulkrag::MagnetDelayComp>(exploding));
  EXPECT_EQ(ecs_.GetPool<vulkrag::MagnetForceComp>().Get(exploding).MagnetOwner,
            ecs_.PackEntity(monster));
  // A fracture object is pulled at once, without the delay that misc objects get, and its collider
  // is switched off.
  EXPECT_TRUE(Has<vulkrag::MagnetForceComp>(fracture));
  EXPECT_FALSE(Has<vulkrag::MagnetDelayComp>(fracture));
  EXPECT_TRUE(ecs_.GetPool<physics::ActivateColliderComp>().Get(fracture).Disable);
  for (int e : {human, car, exploding, fracture}) {
    EXPECT_FALSE(Has<ApplyCriticalDamageComp>(e)) << e;
    EXPECT_TRUE(Has<IgnoreDestructionComp>(e)) << e;
  }

  // What the magnet swallowed is finished in the next frame.
  for (int e : {human, car, exploding, fracture})
    ecs_.GetPool<vulkrag::CollapseMagnetItemComp>().Add(e);
  // Fetched before the frame, so the check below does not depend on the entity's record still
  // being there.
  const auto carObject = ecs_.GetPool<common::GameObjectComp>().Get(car).GameObject;
  Frame();
  // The human is marked for unloading, while the car's object is switched off.
  EXPECT_TRUE(Has<optimization::UnloadComp>(human));
  EXPECT_FALSE(carObject->ActiveSelf());
  EXPECT_FALSE(Has<vulkrag::CollapseMagnetItemComp>(fracture));
  // The exploding car is a car too: the car system finishes it before the misc system sees it.
  EXPECT_TRUE(ecs_.IsEntityAlive(exploding));
}

TEST_F(ApplyDestructionTest, MiscSwallowedObjectIsDeletedInTheNextFrame) {
  const int prop = NewObject();
  // Kept in a local, because the frame deletes the entity and its record with it.
  const auto object = ecs_.GetPool<common::GameObjectComp>().Get(prop).GameObject;
  ecs_.GetPool<vulkrag::CollapseMagnetItemComp>().Add(prop);
  Frame();
  EXPECT_FALSE(ecs_.IsEntityAlive(prop));
  EXPECT_FALSE(object->ActiveSelf());
}

// A real destructible: the cut raises one event carrying the destructor's score request, which
// lives until a later frame's clean-up.
class ApplyDestructionVoxelsTest : public ApplyDestructionTest {
 protected:
  int NewDestructible() {
    // The engine config is set through a static call, so a value from an earlier test could carry
    // over; the default is put back before the component is made.
    quillast::voxel_engine::VoxelEngineConfig::Set({});
    const int entity = NewObject();
    auto& go = *ecs_.GetPool<common::GameObjectComp>().Get(entity).GameObject;
    auto container = scene_.AddContainer(go, vt::SolidGrid(4, 4, 4));
    auto voxels = go.AddComponent<DestructableVoxels>();
    // The container must be assigned before the frame below, in which the component initialises
    // itself.
    voxels->voxelsContainer = container;
    ecs_.GetPool<DestructibleComp>().Add(entity).DestructibleVoxels = voxels;
    voxels_ = voxels;
    Frame();
    return entity;
  }
  engine::scene::Ref<DestructableVoxels> voxels_;
};

TEST_F(ApplyDestructionVoxelsTest, CutRaisesAScoredEvent) {
  const int target = NewDestructible();
  ASSERT_TRUE(voxels_->IsInitialized());
  const int monster = Destructor(1);
  Request(target, monster);
  ecs_.GetPool<ApplyDestructionComp>().Get(target).Point = {-5, 0, -5};  // moved onto the object
  // The systems run inside the condition, so the request is started there and the wait ends as
  // soon as the event exists.
  ASSERT_TRUE(scene_.FramesUntil([&] {
    systems_->Run();
    return Events() > 0;
  }));
  auto filter = ecs_.Filter<engine::ecs::Inc<AbstractVoxelsDamageEventComp>>();
  const int event = *filter.begin();
  const auto record = ecs_.GetPool<AbstractVoxelsDamageEventComp>().Get(event);
  EXPECT_GT(record.VoxelsDestroyed, 0);
  // The total is the 4*4*4 voxels the object had, not what is left after the cut.
  EXPECT_EQ(record.TotalVoxelsCount, 64);
  EXPECT_EQ(record.Entity, ecs_.PackEntity(target));
  // The event is stamped with the frame in which it was raised; the clean-up checked below goes by
  // this number.
  EXPECT_EQ(record.AsyncEventDisposeFrame, static_cast<int>(scene_.world.GetTime().FrameCount()));
  EXPECT_EQ(ecs_.GetPool<vulkrag::ProcessScoreComp>().Get(event).ScoreOwner,
            ecs_.PackEntity(monster));
  // It completed after the systems ran: it lives through the next frame's run.
  Frame();
  EXPECT_EQ(Events(), 1);
  Frame();
  EXPECT_EQ(Events(), 0);
}

// The damaged entity is deleted and its number reused while the cut completes: the new owner of
// the number takes no event.
TEST_F(ApplyDestructionVoxelsTest, DamageCompletingAfterItsEntityWasDeletedRaisesNothing) {
  const int target = NewDestructible();
  const int monster = Destructor(1);
  // The count before the hit is the mark by which the finished cut is recognised.
  const int before = voxels_->VoxelsCount();
  Request(target, monster);
  // Runs the systems without a scene frame, so the cut is started and the entity is deleted before
  // the scene moves on.
  systems_->Run();
  ecs_.DelEntity(target);
  const int reused = ecs_.NewEntity();
  // Without the reuse of the number the test would not show that the event is kept from a new
  // owner.
  ASSERT_EQ(reused, target);
  // Waiting for the count to drop proves that the cut did finish, so a missing event is not just a
  // late one.
  ASSERT_TRUE(scene_.FramesUntil([&] { return voxels_->VoxelsCount() < before; }));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Events(), 0);
}

// The cut's voxels fly off as pooled debris in their own colour, land and are gone; the effect
// goes back to its pool.
TEST_F(ApplyDestructionVoxelsTest, ACutFliesItsVoxelsAsPooledDebrisThatLandsAndGoesBack) {
  // The types are registered and installed, and the root is moved to the fixtures, before the
  // first cut needs the effect prefab, whose path is relative to that root.
  engine::serial::TypeRegistry registry;
  engine::fx::RegisterFxTypes(registry);
  engine::render::RegisterRenderTypes(registry);
  vfx::RegisterVfxTypes(registry);
  engine::serial::Install(scene_.world, registry);
  scene_.world.GetResources().SetRoot(TARNWELL_TEST_FIXTURES "/vfx");
  config_.DestructionEffectPrefab = "Effects/Debris";
  const int target = NewDestructible();
  Request(target, Destructor(1));
  ASSERT_TRUE(scene_.FramesUntil([&] {
    systems_->Run();
    return Events() > 0;
  }));
  // Read right away, since the event lives just a few frames while the debris is followed for
  // longer.
  const int removed =
      ecs_.GetPool<AbstractVoxelsDamageEventComp>()
          .Get(*ecs_.Filter<engine::ecs::Inc<AbstractVoxelsDamageEventComp>>().begin())
          .VoxelsDestroyed;
  auto effects = scene_.world.FindObjectsOfType<vfx::PoolableVoxelParticlesSystem>();
  ASSERT_EQ(effects.size(), 1u);
  auto debris = effects[0]->ParticleSystem();
  // One particle flies for each voxel removed.
  ASSERT_EQ(debris->ParticleCount(), removed);
  for (const auto& p : debris->Particles()) {
    EXPECT_EQ(p.StartColor, glm::u8vec4(0x80, 0x80, 0x80, 0xFF)) << "the voxels' own colour";
  }
  // Steps the scene alone: the debris falls without further runs of the destruction systems.
  scene_.Frames(20);
  bool landed = false;
  // A particle counts as landed at a height of -0.49 or less. The plane is at -1, and no particle
  // may sink below it.
  for (const auto& p : debris->Particles()) landed = landed || p.Position.y <= -1.0f + 0.51f;
  EXPECT_TRUE(landed) << "debris falls to the plane";
  for (const auto& p : debris->Particles()) EXPECT_GE(p.Position.y, -1.0f);
  // An inactive effect object is the sign that it went back to its pool.
  ASSERT_TRUE(scene_.FramesUntil([&] { return !effects[0]->GetGameObject().ActiveSelf(); }));
  EXPECT_EQ(System().DebrisPlays(), 1);
  EXPECT_EQ(System().DebrisParticles(), removed);
}

// A fracture hit raises its event and a resistance note; an emptied object hit again becomes no
// target and raises nothing.
TEST_F(ApplyDestructionVoxelsTest, FractureHitThenEmptiedObject) {
  quillast::voxel_engine::VoxelEngineConfig::Set({});
  const int target = NewObject();
  auto& go = *ecs_.GetPool<common::GameObjectComp>().Get(target).GameObject;
  auto container = scene_.AddContainer(go, vt::SolidGrid(4, 4, 4), false);
  auto object = go.AddComponent<quillast::voxel_engine::destructions::VoxelsFractureObject>();
  object->voxelsContainer = container;
  ecs_.GetPool<FractureComp>().Add(target).FractureObject = object;
  Frame();
  ASSERT_TRUE(object->IsInitialized());
  const int monster = Destructor(1);
  Request(target, monster);
  // A radius of 20 covers the whole 4x4x4 object, so one hit removes all 64 voxels.
  ecs_.GetPool<ApplyDestructionComp>().Get(target).Radius = 20;
  systems_->Run();
  // The resistance note is there straight after the run, while the damage event needs scene frames
  // to arrive.
  EXPECT_EQ(ecs_.Filter<engine::ecs::Inc<AddFractureResistanceComp>>().GetEntitiesCount(), 1);
  // The systems are not run while waiting, so their clean-up cannot remove the event before it is
  // read.
  ASSERT_TRUE(scene_.FramesUntil([&] { return Events() > 0; }));
  const int event = *ecs_.Filter<engine::ecs::Inc<AbstractVoxelsDamageEventComp>>().begin();
  EXPECT_EQ(ecs_.GetPool<AbstractVoxelsDamageEventComp>().Get(event).VoxelsDestroyed, 64);
  EXPECT_EQ(ecs_.GetPool<AbstractVoxelsDamageEventComp>().Get(event).TotalVoxelsCount, 64);
  // Whether the emptying hit itself marks the object depends on whether its fetch job finished
  // inside that frame's call (it may on a busy machine); a hit on the emptied object always does.
  Frame();
  ASSERT_EQ(object->VoxelsCount(), 0);
  Request(target, monster);
  Frame();
  // With no voxels left, the object is marked so that it is no longer a target.
  EXPECT_TRUE(Has<vulkrag::IgnoreTargetComp>(target));
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Events(), 0);
}

// The refused attempt's steps must be in the shipped tables, or the service refuses them.
TEST(ShippedFunnel, TheRefusedAttemptStepsAreInTheShippedTables) {
  std::ifstream in(TARNWELL_ASSETS_DIR "/resources/Analytics/EventsContainer.json");
  ASSERT_TRUE(in);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Each step is searched with its quotes, so a longer name that contains it does not count as a
  // match.
  for (const char* step :
       {tarnwell::analytics::FunnelStepsConstantsInitialOnboarding::D0109AttemptDestroy,
        tarnwell::analytics::FunnelStepsConstantsInitialOnboarding::D0211AttemptDestroy})
    EXPECT_NE(text.find(std::string("\"") + step + "\""), std::string::npos) << step;
}

}  // namespace
}  // namespace tarnwell::core::ecs::destruction
