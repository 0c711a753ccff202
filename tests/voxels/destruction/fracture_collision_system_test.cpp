/*
 * Tests two systems of the fracture chain directly on an ECS world. The first turns collision
 * events between a destructor and a fracture object into cached contact points and one destruction
 * request, and a first contact also into a panic command. The second takes a marked object back to
 * its full state once a timer has run out and the player is far enough away. Events and marks are
 * put into the pools by hand, then the systems are run and the pools are read.
 */
#include "voxels/destruction/fracture_collision_system.h"

#include <gtest/gtest.h>

#include "core/mono_links/mono_entity.h"
#include "engine/ecs/ecs_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "tests/voxels/support/voxel_scene.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {
namespace {

using engine::scene::GameObject;
using engine::scene::Ref;
using physics::events::OnCollisionEnterEvent;
using physics::events::OnCollisionStayEvent;

class FractureCollisionTest : public ::testing::Test {
 protected:
  FractureCollisionTest() {
    // Differs from the radius on the destructor component, so the request's 1.5 below can only
    // have come from that component.
    config_.PlayerConfig.ActRadius = 7;
    // The divisor for the expected force: a relative velocity of 2 over a step of 0.02 s gives
    // 100.
    scene_.GetTime().SetFixedDeltaTime(0.02f);
    systems_.Add<FractureCollisionSystem>().Inject(&config_, &scene_.GetTime()).Init();
  }
  // Systems are destroyed while the ECS world and the config they were given are still alive,
  // before the members go.
  ~FractureCollisionTest() override { systems_.Destroy(); }

  Ref<mono_links::MonoEntity> Bind(const char* name) {
    auto mono = GameObject::Create(scene_, name)->AddComponent<mono_links::MonoEntity>();
    mono->Make(ecs_, ecs_.NewEntity());
    return mono;
  }
  template <class Event>
  void Contact(const Ref<mono_links::MonoEntity>& sender, const Ref<mono_links::MonoEntity>& other,
               int points) {
    // Every contact event gets an entity of its own; sender and collider are only referred to from
    // it.
    auto& event = ecs_.GetPool<Event>().Add(ecs_.NewEntity());
    event.SenderMonoEntity = sender;
    event.ColliderMonoEntity = other;
    event.Collision.relativeVelocity = {0, 0, 2};
    for (int i = 0; i < points; ++i) {
      engine::physics::ContactPoint contact{};
      // The points differ in x alone, so a test can tell which one was used.
      contact.point = {float(i), 1, 0};
      event.Collision.contacts.push_back(contact);
    }
  }
  template <class C>
  int Count() {
    return ecs_.Filter<engine::ecs::Inc<C>>().GetEntitiesCount();
  }

  engine::scene::World scene_;
  engine::ecs::EcsWorld ecs_;
  // Built on ecs_, which therefore has to be declared before it.
  engine::ecs::EcsSystems systems_{ecs_};
  configs::GameConfig config_;
};

TEST_F(FractureCollisionTest, ContactPointsBecomeCachesAndOneRequest) {
  auto monster = Bind("Monster");
  auto building = Bind("Building");
  ecs_.GetPool<FractureDestructorComp>().Add(monster->Entity()).Radius = 1.5f;
  ecs_.GetPool<FractureComp>().Add(building->Entity());
  Contact<OnCollisionStayEvent>(monster, building, 3);
  systems_.Run();
  // One cache per contact point, but a single request on the building: further points do not add a
  // second one, and the request keeps the point with x = 0.
  EXPECT_EQ(Count<CacheDestructionComp>(), 3);
  ASSERT_TRUE(ecs_.GetPool<ApplyDestructionComp>().Has(building->Entity()));
  const auto& request = ecs_.GetPool<ApplyDestructionComp>().Get(building->Entity());
  EXPECT_EQ(request.Point, glm::vec3(0, 1, 0));  // the first cache's
  EXPECT_EQ(request.Radius, 1.5f);
  EXPECT_EQ(request.Force, glm::vec3(0, 0, 100));  // relative velocity over the fixed step
  EXPECT_EQ(request.DestructorEntity, ecs_.PackEntity(monster->Entity()));
  // A lasting contact causes no panic; that belongs to the first contact.
  EXPECT_EQ(Count<movement::PanicCommandComp>(), 0);
}

// Which contacts break a fracture object, by the ignore flag, the player and the kind of contact.
TEST_F(FractureCollisionTest, IgnoreFlagAndRadius) {
  struct Case {
    const char* name;
    bool player, ignoreFlag, first;
    float radius;
    bool breaks;
  };
  // Without the ignore flag both kinds of contact break the object. With it, only a lasting
  // contact of the player does. A radius of 0 breaks nothing, even for the player and without the
  // flag.
  const Case cases[] = {
      {"stay", false, false, false, 1, true},
      {"first contact panics", false, false, true, 1, true},
      {"ignored stay of a non-player", false, true, false, 1, false},
      {"ignored stay of the player", true, true, false, 1, true},
      {"ignored first contact of the player", true, true, true, 1, false},
      {"radius 0", true, false, true, 0, false},
  };
  for (const Case& c : cases) {
    // New entities for each case, so a request left on an earlier building cannot be taken for
    // this one's.
    auto sender = Bind("Sender");
    auto building = Bind("Building");
    ecs_.GetPool<FractureDestructorComp>().Add(sender->Entity()).Radius = c.radius;
    if (c.player) ecs_.GetPool<player::PlayerComp>().Add(sender->Entity());
    ecs_.GetPool<FractureComp>().Add(building->Entity());
    if (c.ignoreFlag) ecs_.GetPool<IgnoreFractureCollisionComp>().Add(building->Entity());
    // Panic commands are not cleared between the cases, so the difference is compared and not the
    // total.
    const int panicsBefore = Count<movement::PanicCommandComp>();
    if (c.first)
      Contact<OnCollisionEnterEvent>(sender, building, 1);
    else
      Contact<OnCollisionStayEvent>(sender, building, 1);
    systems_.Run();
    EXPECT_EQ(ecs_.GetPool<ApplyDestructionComp>().Has(building->Entity()), c.breaks) << c.name;
    EXPECT_EQ(Count<movement::PanicCommandComp>() - panicsBefore, c.breaks && c.first ? 1 : 0)
        << c.name;
    // The runner's one-frame clean-ups.
    ecs_.GetPool<OnCollisionEnterEvent>().DelAll();
    // Only the system under test is in systems_, so nobody else removes these; left in the pools,
    // they would still be there in the next case.
    ecs_.GetPool<OnCollisionStayEvent>().DelAll();
    ecs_.GetPool<CacheDestructionComp>().DelAll();
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs::destruction

namespace tarnwell::core::ecs::destruction {
namespace {

// A marked fracture object is rebuilt once its timer is out and the player is at least
// VoxelsRecoverDistance away.
TEST(DestructionsRecover, AtTheDistanceAndNotBefore) {
  struct Case {
    float distance;
    bool recovers;
  };
  for (const Case c : {Case{119, false}, Case{120, true}}) {
    // Scene and ECS world are made anew for each distance, so no mark or player carries over.
    quillast::voxel_engine::testing::VoxelScene voxels;
    engine::scene::World& scene = voxels.world;
    engine::ecs::EcsWorld ecs;
    configs::GameConfig config;
    config.VoxelsRecoverDistance = 120;
    engine::ecs::EcsSystems systems{ecs};
    systems.Add<DestructionsRecoverSystem>().Inject(&config, &scene.GetTime()).Init();
    const int player = ecs.NewEntity();
    ecs.GetPool<player::PlayerComp>().Add(player);
    auto body = GameObject::Create(scene, "Monster");
    // The building stays at the origin, so x alone is the distance. 119 is just short of the
    // configured 120, and 120 itself already counts as far enough.
    body->GetTransform().SetPosition({c.distance, 0, 0});
    ecs.GetPool<common::GameObjectComp>().Add(player).Transform =
        Ref<engine::scene::Transform>(&body->GetTransform());
    const int building = ecs.NewEntity();
    auto go = GameObject::Create(scene, "Building");
    auto container = voxels.AddContainer(*go, quillast::voxel_engine::testing::SolidGrid(2, 2, 2));
    auto object = go->AddComponent<quillast::voxel_engine::destructions::VoxelsFractureObject>();
    object->voxelsContainer = container;
    // Lets the container and the fracture object start before they are marked for recovery.
    voxels.Frame();
    ecs.GetPool<FractureComp>().Add(building).FractureObject = object;
    ecs.GetPool<VoxelsRecoverComp>().Add(building).Timer = 0.01f;
    voxels.Frame();
    systems.Run();  // the timer runs out
    // Even at 120 the mark outlives the run in which the timer ends; the next run is the one that
    // recovers the object and takes the mark off.
    EXPECT_TRUE(ecs.GetPool<VoxelsRecoverComp>().Has(building));
    systems.Run();
    EXPECT_EQ(ecs.GetPool<VoxelsRecoverComp>().Has(building), !c.recovers) << c.distance;
    systems.Destroy();
  }
}

}  // namespace
}  // namespace tarnwell::core::ecs::destruction
