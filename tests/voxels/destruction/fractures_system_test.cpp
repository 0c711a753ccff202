/*
 * Follows broken-off pieces from creation to their return to a pool. The system under test
 * installs itself as the engine's fracture factory, so a piece requested from the engine becomes a
 * pooled object plus an entity with its timer, magnet delay and body. The mesh is built in the
 * background, and mass, box and push come only with it, which is why many tests wait for the mesh
 * first. When the timer ends or the magnet is done, the entity dies and the object waits in the
 * pool for the next piece.
 */
#include "voxels/destruction/fractures_system.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "core/physics/physics_components.h"
#include "engine/ecs/ecs_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "gameplay/monster/destructions_magnet_system.h"
#include "gameplay/monster/magnet_components.h"
#include "tests/voxels/busy_workers.h"
#include "tests/voxels/support/voxel_scene.h"
#include "voxels/engine/destructions/damage_data.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using quillast::voxel_engine::NativeArray3d;
using quillast::voxel_engine::destructions::ForceDamageData;
using quillast::voxel_engine::destructions::VoxelsFractureEngine;
using quillast::voxel_engine::destructions::VoxelsFractureObject;
using quillast::voxel_engine::testing::SolidGrid;

class FracturesSystemTest : public ::testing::Test {
 protected:
  FracturesSystemTest() {
    config_.FractureLifetime = 5;
    config_.VoxelMass = 1;
    config_.FractureObjectsMassMinMax = {1, 2};
    config_.FractureObjectsLayer = 9;
    systems_.Add<FracturesSystem>().Inject(&config_, &scene_.world.GetTime(), &scene_.world).Init();
    // The system just added is the last in the list; the pointer gives the tests access to its
    // pool.
    fractures_ = dynamic_cast<FracturesSystem*>(systems_.GetAllSystems().back().get());
    auto go = GameObject::Create(scene_.world, "Statue");
    // A rotation and scale other than the defaults, so that a piece which failed to take them over
    // from its source would be noticed.
    go->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    go->GetTransform().SetLocalScale(glm::vec3(0.5f));
    statue_ = go->AddComponent<VoxelsFractureObject>();
  }
  ~FracturesSystemTest() override {
    // Some tests end the systems themselves, and then there is nothing left to destroy here.
    if (!systems_.IsDestroyed()) systems_.Destroy();
  }

  // A piece of `voxels` voxels in a row, made the way a fracture makes it.
  int Piece(int voxels, glm::vec3 at = {0, 0, 0}, float radius = 1, glm::vec3 hit = {0, 0, 0},
            glm::vec3 force = {0, 0, 0}) {
    const auto damage = std::make_shared<ForceDamageData>(hit, force, radius);
    // Goes through the engine's current factory and not through fractures_, so the piece lands in
    // whichever system was initialised last.
    VoxelsFractureEngine::FractureFactory().Create(*statue_, SolidGrid(voxels, 1, 1), voxels, at,
                                                   damage);
    return LastPiece();
  }
  int LastPiece() {
    // The highest entity id among the pieces, or -1 when there are none.
    int last = -1;
    for (int e : ecs_.Filter<engine::ecs::Inc<FracturePartComp>>()) last = std::max(last, e);
    return last;
  }
  Ref<CustomDynamicVoxelsObject> PieceOf(int entity) {
    return ecs_.GetPool<FracturePartComp>().Get(entity).Fracture;
  }
  void Frame() {
    // The scene moves first, so the systems see this frame's time step and any mesh finished in
    // it.
    scene_.Frame();
    systems_.Run();
  }
  void UntilBuilt(const Ref<CustomDynamicVoxelsObject>& piece) {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(scene_.FramesUntil([&] { return piece->DynamicMesh() != nullptr; }));
  }

  quillast::voxel_engine::testing::VoxelScene scene_;
  engine::ecs::EcsWorld ecs_;
  // Needs ecs_, so the order of these members matters.
  engine::ecs::EcsSystems systems_{ecs_};
  configs::GameConfig config_;
  FracturesSystem* fractures_ = nullptr;
  Ref<VoxelsFractureObject> statue_;
};

TEST_F(FracturesSystemTest, APieceIsPlacedTimedDelayedAndPhysical) {
  ASSERT_EQ(&VoxelsFractureEngine::FractureFactory(), fractures_);
  const int entity = Piece(3, {4, 5, 6});
  auto piece = PieceOf(entity);
  ASSERT_TRUE(piece);
  EXPECT_EQ(ecs_.GetPool<FracturePartComp>().Get(entity).VoxelsCount, 3);
  EXPECT_EQ(ecs_.GetPool<FractureTimerComp>().Get(entity).Timer, 5);
  const float delay = ecs_.GetPool<vulkrag::MagnetDelayComp>().Get(entity).Timer;
  // The delay is checked as a range and not as one value.
  EXPECT_GE(delay, 0.8f);
  EXPECT_LE(delay, 1.1f);
  EXPECT_EQ(ecs_.GetPool<physics::RigidbodyComp>().Get(entity).Rigidbody, piece->Rigidbody());
  const engine::scene::Transform& t = piece->GetTransform();
  EXPECT_EQ(t.Position(), glm::vec3(4, 5, 6));
  // For unit quaternions a dot product of 1 means the same rotation.
  EXPECT_NEAR(glm::dot(t.Rotation(), statue_->GetTransform().Rotation()), 1.0f, 1e-5f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f));
  EXPECT_EQ(piece->GetGameObject().Layer(), 9);
  UntilBuilt(piece);
  EXPECT_FALSE(piece->Data().IsCreated());  // the grid goes once the mesh exists
  // The box is in local units: three cells long although the object is scaled by 0.5.
  EXPECT_EQ(piece->BoxCollider()->Size(), glm::vec3(3, 1, 1));
}

// Mass = voxel mass × voxels, clamped to the configured range.
TEST_F(FracturesSystemTest, PieceMassIsClamped) {
  // Against the range 1 to 2: 10 x 1 = 10 is cut to 2, 1 x 0.25 is raised to 1, and 3 x 0.5 = 1.5
  // lies inside and stays.
  const struct {
    int voxels;
    float voxelMass, mass;
  } cases[] = {{1, 1, 1}, {10, 1, 2}, {1, 0.25f, 1}, {3, 0.5f, 1.5f}};
  for (const auto& c : cases) {
    config_.VoxelMass = c.voxelMass;
    // The fixture's system gives up its place as factory, so the piece is made by the one created
    // below.
    systems_.Destroy();
    engine::ecs::EcsSystems systems(ecs_);
    systems.Add<FracturesSystem>().Inject(&config_, &scene_.world.GetTime(), &scene_.world).Init();
    const int entity = Piece(c.voxels);
    auto piece = PieceOf(entity);
    UntilBuilt(piece);
    // The mass is read one frame after the mesh appears, when the body has been set up.
    scene_.Frame();
    EXPECT_FLOAT_EQ(piece->Rigidbody()->Mass(), c.mass) << c.voxels << " voxels";
    systems.Destroy();
  }
}

// The push reaches twice the hit radius.
TEST_F(FracturesSystemTest, PushReachesTwiceTheHitRadius) {
  auto body = [&](float distance) {
    // The force points along z, yet the checks below look at the speed along x: the push drives a
    // piece away from the hit point and does not simply follow the force vector.
    const int entity = Piece(1, {distance, 50, 0}, 1, {0, 50.5f, 0.5f}, {0, 0, 400});
    return PieceOf(entity);
  };
  auto inside = body(1.2f);  // 1.7 from the hit: beyond the radius, within twice it
  auto outside = body(40.0f);
  UntilBuilt(inside);
  UntilBuilt(outside);
  // Physics needs a few steps before the push shows as velocity.
  for (int i = 0; i < 3; ++i) scene_.Frame();
  EXPECT_GT(inside->Rigidbody()->Velocity().x, 0.1f);
  EXPECT_NEAR(outside->Rigidbody()->Velocity().x, 0.0f, 1e-4f);
}

// A piece goes back to the pool in the frame its timer reaches 0, and is taken again next time.
TEST_F(FracturesSystemTest, ATimedOutPieceReturnsAndIsReused) {
  const int entity = Piece(2);
  auto piece = PieceOf(entity);
  UntilBuilt(piece);
  // Changes the body on purpose; the reuse below has to undo it.
  piece->Rigidbody()->SetKinematic(true);
  // Spares waiting out the five seconds: the next run already finds the timer at its end.
  ecs_.GetPool<FractureTimerComp>().Get(entity).Timer = 0;
  Frame();
  EXPECT_FALSE(ecs_.IsEntityAlive(entity));
  EXPECT_EQ(fractures_->Pool().CountInactive(), 1);
  EXPECT_FALSE(piece->GetGameObject().ActiveSelf());
  EXPECT_FALSE(piece->DynamicMesh());

  // One voxel instead of two, so a box or grid left over from the first use would show in the size
  // checked at the end.
  const int again = Piece(1);
  EXPECT_EQ(PieceOf(again), piece);
  EXPECT_TRUE(piece->GetGameObject().ActiveSelf());
  EXPECT_FALSE(piece->Rigidbody()->IsKinematic());
  // Still one object in total: the pool handed out the idle one and made no other.
  EXPECT_EQ(fractures_->Pool().CountAll(), 1);
  UntilBuilt(piece);
  EXPECT_EQ(piece->BoxCollider()->Size(), glm::vec3(1));
}

TEST_F(FracturesSystemTest, TimerCountsDownByTheFrame) {
  const int entity = Piece(1);
  Frame();
  // The timer starts at the configured 5 and loses exactly one frame's time.
  EXPECT_NEAR(ecs_.GetPool<FractureTimerComp>().Get(entity).Timer,
              5 - quillast::voxel_engine::testing::VoxelScene::kFrame, 1e-5f);
  EXPECT_TRUE(ecs_.IsEntityAlive(entity));
}

// A piece returned while its mesh is still being built is left alone by that build.
TEST_F(FracturesSystemTest, AReturnedPieceIsNotTouchedByItsEarlierBuild) {
  quillast::voxel_engine::testing::BusyWorkers busy;  // the build cannot end before the return
  const int entity = Piece(4);
  auto piece = PieceOf(entity);
  ecs_.GetPool<FractureTimerComp>().Get(entity).Timer = 0;
  // Runs the systems without a scene frame, so the piece goes back while its build is still held
  // up.
  systems_.Run();
  busy.Release();
  // Gives the old build time to finish and deliver its result, which by then must no longer reach
  // the piece.
  for (int i = 0; i < 10; ++i) scene_.Frame();
  EXPECT_FALSE(piece->DynamicMesh());
  // Had the set-up been applied, the mass would be 2: four voxels of mass 1, cut to the upper
  // limit.
  EXPECT_FLOAT_EQ(piece->Rigidbody()->Mass(), 1.0f);  // the body's default, no set-up applied
}

// The level's end destroys every piece the pool made and gives the engine its own factory back.
TEST_F(FracturesSystemTest, PiecesAreDestroyedWithTheLevel) {
  auto idle = PieceOf(Piece(1));
  auto flying = PieceOf(Piece(1));
  // The two pieces were made one straight after the other, so the entity before the last is the
  // first piece. It goes back to the pool while the second stays in flight, which covers both
  // states at the level's end.
  ecs_.GetPool<FractureTimerComp>().Get(LastPiece() - 1).Timer = 0;
  Frame();
  ASSERT_EQ(fractures_->Pool().CountInactive(), 1);
  systems_.Destroy();
  // The references are checked only after a frame has passed since the systems were destroyed.
  scene_.Frame();
  EXPECT_FALSE(idle);
  EXPECT_FALSE(flying);
  EXPECT_NE(&VoxelsFractureEngine::FractureFactory(), fractures_);
}

// A piece the magnet has finished is back in the pool in that same frame.
TEST_F(FracturesSystemTest, ASwallowedPieceReturnsInTheSameFrame) {
  // A separate group of systems on the same ECS world, so that the test decides the order of the
  // two.
  engine::ecs::EcsSystems magnet(ecs_);
  magnet.Add<vulkrag::DestructionsMagnetSystem>()
      .Inject(&config_, &scene_.world.GetTime(), &scene_.world)
      .Init();
  const int owner = ecs_.NewEntity();
  ecs_.GetPool<player::PlayerComp>().Add(owner);
  // The statue and the new piece both lie at the origin, so the piece has already arrived and one
  // run of the magnet finishes it.
  ecs_.GetPool<vulkrag::MagnetPointComp>().Add(owner).Point =
      Ref<engine::scene::Transform>(&statue_->GetTransform());
  const int entity = Piece(2);
  ecs_.GetPool<vulkrag::CollapseMagnetItemComp>().Add(entity);
  scene_.Frame();
  magnet.Run();
  // Has to come after the magnet: this run picks up the finished piece, and no scene frame lies
  // between the two.
  systems_.Run();
  EXPECT_FALSE(ecs_.IsEntityAlive(entity));
  EXPECT_EQ(fractures_->Pool().CountInactive(), 1);
  magnet.Destroy();
}

// The pieces' collider material comes from the configured resource; a missing or damaged one is
// reported by name and the default material is used.
TEST_F(FracturesSystemTest, PiecesTakeTheConfiguredPhysicsMaterial) {
  scene_.world.GetResources().SetRoot(TARNWELL_TEST_FIXTURES "/voxels/resources");
  std::vector<std::string> errors;
  // Two of the cases are meant to report errors, so the echo is off to keep them out of the test
  // output; it is turned on again at the end.
  engine::scene::SetLogEcho(false);
  // The subscription is held in a variable for the whole test, and plain log messages are left
  // out.
  auto logs = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type != engine::scene::LogType::Log) errors.push_back(m.message);
  });
  const struct {
    const char* path;
    float friction;
    bool reported;
  } cases[] = {{"Materials/Debris", 0.05f, false},
               {"Materials/Damaged", 0.6f, true},
               {"Materials/Missing", 0.6f, true}};
  for (const auto& c : cases) {
    errors.clear();
    // Each case gets a new system, initialised after the path has been set, so that it takes up
    // this material.
    config_.FractureMaterial = c.path;
    engine::ecs::EcsSystems systems(ecs_);
    systems.Add<FracturesSystem>().Inject(&config_, &scene_.world.GetTime(), &scene_.world).Init();
    auto piece = PieceOf(Piece(1));
    // No frame has run since the piece was made, so the material has to be there before the mesh
    // is.
    const auto& material = piece->BoxCollider()->Material();
    EXPECT_FLOAT_EQ(material.dynamicFriction, c.friction) << c.path;
    if (!c.reported) {
      // Asked only of the intact resource, to show that more than the friction value is taken from
      // it.
      EXPECT_EQ(material.frictionCombine, engine::physics::PhysicMaterialCombine::Minimum);
    }
    // The last message has to contain the path, so an unrelated error does not pass for the
    // report.
    const bool named = !errors.empty() && errors.back().find(c.path) != std::string::npos;
    EXPECT_EQ(named, c.reported) << c.path;
    systems.Destroy();
  }
  engine::scene::SetLogEcho(true);
}

}  // namespace
}  // namespace tarnwell::core::ecs::destruction
