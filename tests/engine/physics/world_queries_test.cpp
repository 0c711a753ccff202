/*
 * Checks what a PhysicsWorld answers when asked which colliders lie in a volume or along a ray,
 * and which layers collide. The query cases place colliders in a world and compare the returned
 * pointers with the placed ones. Overlap results follow creation order, so the order of the
 * placing calls is part of what is expected. Layer names have to be registered before one is
 * looked up, which the fixture constructor or the test itself does first.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"

namespace engine::physics {
namespace {

// The colliders are built on world_, which is declared first and so outlives them when the members
// are destroyed in reverse order.
class QueriesTest : public ::testing::Test {
 protected:
  QueriesTest() { NameProjectLayers(); }

  // Adds a collider with no body at an unrotated pose and returns a reference that stays valid for
  // the whole test: the vector may move its pointers as it grows, but not the colliders they own.
  ColliderCore& Place(const ShapeDesc& shape, const glm::vec3& at, const char* layer,
                      bool trigger = false) {
    colliders_.push_back(std::make_unique<ColliderCore>(world_, shape));
    auto& c = *colliders_.back();
    c.SetWorldPose(Pose{at});
    c.SetLayer(scene::LayerMask::NameToLayer(layer));
    c.SetTrigger(trigger);
    return c;
  }

  PhysicsWorld world_;
  std::vector<std::unique_ptr<ColliderCore>> colliders_;
};

TEST_F(QueriesTest, OverlapSphereFiltersByLayerMaskInInstanceOrder) {
  // Box sizes are full extents: this one is 2 wide around x = 1, so it spans x 0 to 2 and reaches
  // the query centre.
  auto& car = Place(ShapeDesc::Box(glm::vec3(2.0f, 1.0f, 4.0f)), {1, 0, 0}, "Traffic");
  auto& npc = Place(ShapeDesc::Capsule(0.3f, 1.8f), {-1, 0, 0}, "NPC");
  auto& house = Place(ShapeDesc::Box(glm::vec3(3.0f)), {0, 0, 2}, "Destructibles");
  auto& far = Place(ShapeDesc::Sphere(0.5f), {10, 0, 0}, "NPC");
  auto& sensor = Place(ShapeDesc::Sphere(0.5f), {0, 0, 0}, "NPC", true);

  const std::uint32_t damage =
      scene::LayerMask::GetMask({"Traffic", "NPC", "RagDolls", "NPC_Passive", "Boat"});
  std::array<ColliderCore*, 30> results{};
  int n =
      world_.OverlapSphere(glm::vec3(0.0f), 2.0f, results, damage, QueryTriggerInteraction::Ignore);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(results[0], &car);
  EXPECT_EQ(results[1], &npc);

  n = world_.OverlapSphere(glm::vec3(0.0f), 2.0f, results, damage,
                           QueryTriggerInteraction::Collide);
  ASSERT_EQ(n, 3);
  // The trigger sits right on the query centre yet comes last, since it was created last: results
  // are not sorted by distance.
  EXPECT_EQ(results[2], &sensor);

  n = world_.OverlapSphere(glm::vec3(0.0f), 2.0f, results,
                           scene::LayerMask::GetMask({"Destructibles"}));
  ASSERT_EQ(n, 1);
  EXPECT_EQ(results[0], &house);

  // A small buffer keeps the first ones in the order.
  std::array<ColliderCore*, 1> one{};
  // Car, npc, house and sensor are all in reach here, but the count returned is the number
  // written, 1, not the number that matched.
  n = world_.OverlapSphere(glm::vec3(0.0f), 2.0f, one, kAllLayers,
                           QueryTriggerInteraction::Collide);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(one[0], &car);
  (void)far;
}

TEST_F(QueriesTest, OverlapCapsuleCoversTheSegmentAndItsCapsOnly) {
  // A standing capsule from y 0 to y 4 (cap centres), radius 0.5.
  auto& low = Place(ShapeDesc::Sphere(0.3f), {0.6f, -0.3f, 0}, "NPC");       // touches the low cap
  auto& side = Place(ShapeDesc::Box(glm::vec3(0.2f)), {0.5f, 2, 0}, "NPC");  // beside the middle
  // Its centre is 1.0 above the top cap centre, more than the 0.5 + 0.3 of both radii; low, at
  // sqrt(0.36 + 0.09) = 0.67 from the bottom one, is within that sum.
  auto& above = Place(ShapeDesc::Sphere(0.3f), {0, 5.0f, 0}, "NPC");         // clear of the top
  auto& wall = Place(ShapeDesc::Box(glm::vec3(0.2f)), {0.5f, 3, 0}, "Destructibles");
  const glm::vec3 bottom(0.0f), top(0.0f, 4.0f, 0.0f);

  std::array<ColliderCore*, 8> results{};
  const auto npc = scene::LayerMask::GetMask({"NPC"});
  int n = world_.OverlapCapsule(bottom, top, 0.5f, results, npc);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(results[0], &low);
  EXPECT_EQ(results[1], &side);

  // The mask decides; a caller's short buffer keeps the first in order.
  std::array<ColliderCore*, 1> one{};
  EXPECT_EQ(world_.OverlapCapsule(bottom, top, 0.5f, one), 1);
  EXPECT_EQ(one[0], &low);
  // A lying capsule along x through the same region; the end points given either way round.
  EXPECT_EQ(world_.OverlapCapsuleAll({-1, 5, 0}, {1, 5, 0}, 0.1f).size(), 1u);
  EXPECT_EQ(world_.OverlapCapsuleAll({1, 5, 0}, {-1, 5, 0}, 0.1f).front(), &above);
  // Meeting centres make a sphere; a bad radius finds nothing.
  EXPECT_EQ(world_.OverlapCapsuleAll({0, 5, 0}, {0, 5, 0}, 0.1f).size(), 1u);
  EXPECT_TRUE(world_.OverlapCapsuleAll(bottom, top, -1.0f).empty());
  (void)wall;
}

TEST_F(QueriesTest, OverlapIsExactNotJustBoxes) {
  // The box corner region of a rotated box is empty: a sphere there touches nothing.
  auto& box = Place(ShapeDesc::Box(glm::vec3(2.0f)), {0, 0, 0}, "Default");
  // Turned by 45 degrees, the box reaches sqrt(2) = 1.41 along x, so the sphere at x = 1.3 touches
  // it. The point (1, 0, 1) lies inside the bounding box but 1.41 - 1 = 0.41 from the slanted
  // face, beyond the 0.2 radius.
  box.SetWorldPose(Pose{glm::vec3(0.0f), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))});
  EXPECT_TRUE(world_.OverlapSphereAll(glm::vec3(1.3f, 0.0f, 0.0f), 0.1f).size() == 1);
  EXPECT_TRUE(world_.OverlapSphereAll(glm::vec3(1.0f, 0.0f, 1.0f), 0.2f).empty());
}

TEST_F(QueriesTest, DisabledAndIgnoredCollidersAreNotFound) {
  auto& a = Place(ShapeDesc::Sphere(1.0f), {0, 0, 0}, "Default");
  a.SetEnabled(false);
  EXPECT_TRUE(world_.OverlapSphereAll(glm::vec3(0.0f), 1.0f).empty());
  a.SetEnabled(true);
  EXPECT_EQ(world_.OverlapSphereAll(glm::vec3(0.0f), 1.0f).size(), 1u);
}

TEST_F(QueriesTest, RaycastHitsTheNearestAcceptedCollider) {
  // The walls are 0.2 thick, so the face towards the origin is 0.1 before the centre: 3 - 0.1 =
  // 2.9.
  auto& nearWall = Place(ShapeDesc::Box(glm::vec3(0.2f, 4.0f, 4.0f)), {3, 0, 0}, "NPC");
  auto& farWall = Place(ShapeDesc::Box(glm::vec3(0.2f, 4.0f, 4.0f)), {6, 0, 0}, "Road");
  auto& ghost = Place(ShapeDesc::Box(glm::vec3(0.2f, 4.0f, 4.0f)), {1, 0, 0}, "Road", true);

  CoreRaycastHit hit;
  ASSERT_TRUE(world_.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), 100.0f, &hit, kAllLayers,
                             QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, &nearWall);
  EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_EQ(hit.body, nullptr);

  ASSERT_TRUE(world_.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), 100.0f, &hit, kAllLayers,
                             QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, &ghost);

  // The mask drops the NPC wall and Ignore drops the trigger on the same Road layer, which leaves
  // the far wall. The direction has length 2: it need not be normalised for a hit.
  ASSERT_TRUE(world_.Raycast(glm::vec3(0.0f), glm::vec3(2, 0, 0), 100.0f, &hit,
                             scene::LayerMask::GetMask({"Road"}), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, &farWall);

  EXPECT_FALSE(world_.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), 2.0f, &hit, kAllLayers,
                              QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(world_.Raycast(glm::vec3(0.0f), glm::vec3(0.0f), 10.0f, &hit));
}

TEST_F(QueriesTest, SphereCastFindsWhatARayWouldMiss) {
  auto& post = Place(ShapeDesc::Box(glm::vec3(0.2f, 0.2f, 4.0f)), {3, 0.6f, 0}, "Default");
  CoreRaycastHit hit;
  EXPECT_FALSE(world_.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), 10.0f, &hit));
  // The post's lower edge is at y 0.5, above the ray but within the 0.6 radius. The sphere touches
  // that edge when its centre is sqrt(0.36 - 0.25) = 0.33 short of x 2.9, so the centre travels
  // about 2.57.
  ASSERT_TRUE(world_.SphereCast(glm::vec3(0.0f), 0.6f, glm::vec3(1, 0, 0), 10.0f, &hit));
  EXPECT_EQ(hit.collider, &post);
  EXPECT_GT(hit.distance, 2.0f);
  EXPECT_LT(hit.distance, 2.9f);
}

TEST_F(QueriesTest, QueriesSeeBodiesWhereTheLastStepLeftThemAndNameTheirChild) {
  BodyCore body(world_, Pose{glm::vec3(0.0f, 10.0f, 0.0f)});
  ColliderCore left(world_, ShapeDesc::Box(glm::vec3(1.0f), glm::vec3(-1.0f, 0.0f, 0.0f)));
  ColliderCore right(world_, ShapeDesc::Sphere(0.5f, glm::vec3(1.0f, 0.0f, 0.0f)));
  left.AttachTo(&body);
  right.AttachTo(&body);
  right.SetLayer(scene::LayerMask::NameToLayer("NPC"));
  // Without gravity the step moves the body by 50 x 0.02 = 1, and the attached shapes keep their
  // local offsets of -1 and 1 along x.
  body.SetUseGravity(false);
  body.SetVelocity(glm::vec3(0.0f, -50.0f, 0.0f));
  world_.Step(0.02f);  // now at y = 9

  const auto found = world_.OverlapSphereAll(glm::vec3(1.0f, 9.0f, 0.0f), 0.3f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &right);
  CoreRaycastHit hit;
  ASSERT_TRUE(world_.Raycast(glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0, 1, 0), 20.0f, &hit));
  EXPECT_EQ(hit.collider, &left);
  EXPECT_EQ(hit.body, &body);
  EXPECT_NEAR(hit.point.y, 8.5f, 1e-2f);
  // Both children are in reach, but the mask is matched against a collider's own layer, and only
  // right is on NPC.
  EXPECT_EQ(
      world_.OverlapSphereAll(glm::vec3(0.0f, 9.0f, 0.0f), 3.0f, scene::LayerMask::GetMask({"NPC"}))
          .size(),
      1u);
}

TEST(Layers, NamesMasksAndMatrix) {
  NameProjectLayers();
  EXPECT_EQ(scene::LayerMask::NameToLayer("Default"), 0);
  for (const char* name :
       {"Traffic", "NPC", "RagDolls", "NPC_Passive", "Boat", "Destructibles", "Road"}) {
    const int layer = scene::LayerMask::NameToLayer(name);
    ASSERT_GE(layer, 0) << name;
    EXPECT_EQ(scene::LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(scene::LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(scene::LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(scene::LayerMask::LayerToName(40), "");
  EXPECT_EQ(scene::LayerMask::GetMask({"Default", "NoSuchLayer"}), 1);

  CollisionMatrix matrix;
  EXPECT_TRUE(matrix.Collides(3, 9));
  // A pair has no order: ignored as (3, 9), it reads back as (9, 3) and can be restored either way
  // round.
  matrix.IgnoreLayerCollision(3, 9);
  EXPECT_FALSE(matrix.Collides(9, 3));
  EXPECT_TRUE(matrix.GetIgnoreLayerCollision(3, 9));
  matrix.IgnoreLayerCollision(9, 3, false);
  EXPECT_TRUE(matrix.Collides(3, 9));
  EXPECT_THROW(matrix.IgnoreLayerCollision(0, 32), std::out_of_range);
}

TEST(Layers, IgnoredLayersPassThroughEachOther) {
  NameProjectLayers();
  PhysicsWorld world;
  const int npc = scene::LayerMask::NameToLayer("NPC");
  const int road = scene::LayerMask::NameToLayer("Road");
  world.Matrix().IgnoreLayerCollision(npc, road);
  ColliderCore ground(world, ShapeDesc::Box(glm::vec3(10.0f, 1.0f, 10.0f)));
  // The ground is 1 thick, so its top is at y 0 and a unit box at rest on it has its centre at
  // 0.5.
  ground.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
  ground.SetLayer(road);
  BodyCore body(world, Pose{glm::vec3(0.0f, 1.0f, 0.0f)});
  ColliderCore shape(world, ShapeDesc::Box(glm::vec3(1.0f)));
  shape.SetLayer(npc);
  shape.AttachTo(&body);
  for (int i = 0; i < 50; ++i) world.Step(0.02f);
  EXPECT_LT(body.GetPose().position.y, -1.0f);
  EXPECT_TRUE(world.Events().empty());

  // Back on a colliding layer, it is held up.
  body.SetPose(Pose{glm::vec3(0.0f, 1.0f, 0.0f)});
  // Clears the speed gained in the fall, so the second drop starts from rest.
  body.SetVelocity(glm::vec3(0.0f));
  shape.SetLayer(0);
  for (int i = 0; i < 100; ++i) world.Step(0.02f);
  EXPECT_NEAR(body.GetPose().position.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine::physics
