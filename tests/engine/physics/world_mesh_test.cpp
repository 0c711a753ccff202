/*
 * Checks baked meshes as collision shapes, along with closest-point queries and world bounds.
 * Small vertex and index lists are baked into shared, read-only meshes, which are then given to
 * colliders either at creation or by a later swap. The physical tests step a world and look at
 * where a body comes to rest, while the query tests ask the collider directly without stepping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/jobs/job_system.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {
namespace {

// A flat square of two triangles, size x size, at height 0.
void Quad(float size, std::vector<glm::vec3>& positions, std::vector<int>& indices) {
  const float h = size * 0.5f;
  positions = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  // Each triangle is wound so that the cross product of its edges, taken in index order, points
  // up, towards the box that lands on it.
  indices = {0, 2, 1, 0, 3, 2};
}

// A unit cube's eight corners and twelve triangles.
void Cube(std::vector<glm::vec3>& positions, std::vector<int>& indices) {
  positions = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
               {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
               {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
  // Two triangles a face, wound so that their edge cross products point out of the cube.
  indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
             3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
}

TEST(PhysicsMesh, BakedOffTheMainThreadAndSwappedInHoldsABoxUp) {
  std::vector<glm::vec3> positions;
  std::vector<int> indices;
  Quad(20.0f, positions, indices);
  std::shared_ptr<const BakedMesh> baked;
  // The job writes to locals captured by reference, so they must outlive it, and baked may be read
  // only after Complete has returned.
  auto handle = jobs::Schedule([&] { baked = BakedMesh::Bake(positions, indices, false); });
  handle.Complete();
  ASSERT_TRUE(baked);
  EXPECT_FALSE(baked->IsConvex());
  EXPECT_EQ(baked->TriangleCount(), 2);

  PhysicsWorld world;
  // A mesh collider may exist before its mesh does. For the one step before the swap there is
  // nothing to land on, and the box drops by only about 0.004 m.
  ColliderCore ground(world, ShapeDesc::Mesh(nullptr, false));
  ground.SetWorldPose(Pose{});
  BodyCore box(world, Pose{glm::vec3(0.0f, 1.0f, 0.0f)});
  ColliderCore boxShape(world, ShapeDesc::Box(glm::vec3(1.0f)));
  boxShape.AttachTo(&box);
  world.Step(0.02f);
  ground.SetBakedMesh(baked);  // main thread: swap in
  bool entered = false;
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02f);
    for (const auto& e : world.Events()) entered |= e.phase == ContactPhase::Enter;
  }
  EXPECT_TRUE(entered);
  EXPECT_NEAR(box.GetPose().position.y, 0.5f, 0.05f);

  // Swapping a new mesh under a resting body keeps the pair going: no exit, no second enter.
  ground.SetBakedMesh(BakedMesh::Bake(positions, indices, false));
  world.Step(0.02f);
  // The single report also shows that the box is awake, as a sleeping pair would send none.
  ASSERT_EQ(world.Events().size(), 1u);
  EXPECT_EQ(world.Events()[0].phase, ContactPhase::Stay);
}

TEST(PhysicsMesh, ConvexHullOnAMovingBodyAndScale) {
  std::vector<glm::vec3> positions;
  std::vector<int> indices;
  Cube(positions, indices);
  auto hull = BakedMesh::Bake(positions, indices, true);
  EXPECT_TRUE(hull->IsConvex());
  EXPECT_EQ(hull->HullPoints().size(), 8u);

  PhysicsWorld world;
  ColliderCore ground(world, ShapeDesc::Box(glm::vec3(20.0f, 1.0f, 20.0f)));
  ground.SetWorldPose(Pose{glm::vec3(0.0f, -0.5f, 0.0f)});
  BodyCore body(world, Pose{glm::vec3(0.0f, 2.0f, 0.0f)});
  // Handed a concave bake, a dynamic body's mesh collider uses the hull.
  ColliderCore shape(world, ShapeDesc::Mesh(BakedMesh::Bake(positions, indices, false), false));
  // The scale of 2 turns the unit cube into a 2 m one, so its centre rests at y = 1. A scale that
  // was ignored would leave it at 0.5.
  shape.AttachTo(&body, Pose{}, glm::vec3(2.0f));
  for (int i = 0; i < 150; ++i) world.Step(0.02f);
  EXPECT_NEAR(body.GetPose().position.y, 1.0f, 0.05f);
  const Bounds b = shape.GetBounds();
  EXPECT_NEAR(b.size().x, 2.0f, 1e-3f);
}

TEST(PhysicsMesh, BadMeshesAreRefusedWithAReason) {
  std::vector<glm::vec3> positions{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  // Three kinds of bad index list: one that does not fill a triangle, one with index 3 where only
  // 0 to 2 exist, and one with a negative index.
  EXPECT_THROW(BakedMesh::Bake(positions, std::vector<int>{0, 1}, false), std::invalid_argument);
  EXPECT_THROW(BakedMesh::Bake(positions, std::vector<int>{0, 1, 3}, false), std::invalid_argument);
  EXPECT_THROW(BakedMesh::Bake(positions, std::vector<int>{0, -1, 2}, true), std::invalid_argument);
  // No geometry at all is allowed, unlike a broken list. The collider can be created, but queries
  // do not find it.
  auto empty = BakedMesh::Bake({}, {}, false);
  EXPECT_TRUE(empty->IsEmpty());
  PhysicsWorld world;
  ColliderCore c(world, ShapeDesc::Mesh(empty, false));
  EXPECT_TRUE(world.OverlapSphereAll(glm::vec3(0.0f), 10.0f).empty());
}

// The query and expected points are given relative to the collider's own origin; the test moves
// both along with it.
struct ClosestCase {
  const char* name;
  ShapeDesc shape;
  glm::vec3 query;
  glm::vec3 expected;
};

class ClosestPoint : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestPoint, OnTheSurfaceOrThePointItselfInside) {
  PhysicsWorld world;
  ColliderCore c(world, GetParam().shape);
  // Placing the collider 10 m away makes an answer in local coordinates fail, which it would not
  // do at the origin.
  c.SetWorldPose(Pose{glm::vec3(10.0f, 0.0f, 0.0f)});
  const glm::vec3 got = c.ClosestPoint(GetParam().query + glm::vec3(10.0f, 0.0f, 0.0f));
  const glm::vec3 want = GetParam().expected + glm::vec3(10.0f, 0.0f, 0.0f);
  EXPECT_NEAR(got.x, want.x, 0.02f) << GetParam().name;
  EXPECT_NEAR(got.y, want.y, 0.02f) << GetParam().name;
  EXPECT_NEAR(got.z, want.z, 0.02f) << GetParam().name;
}

std::shared_ptr<const BakedMesh> CubeMesh(bool convex) {
  std::vector<glm::vec3> positions;
  std::vector<int> indices;
  Cube(positions, indices);
  return BakedMesh::Bake(positions, indices, convex);
}

// The capsule height includes its caps: at height 3 and radius 0.5 it ends at y = 1.5, and its
// straight part reaches y = 1, so the side query at y = 0.5 meets the straight wall. The sphere is
// centred at y = 1, which puts its top at 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ClosestPoint,
    ::testing::Values(
        ClosestCase{"box outside", ShapeDesc::Box(glm::vec3(2.0f)), {3, 0.5f, 0}, {1, 0.5f, 0}},
        ClosestCase{"box inside", ShapeDesc::Box(glm::vec3(2.0f)), {0.5f, 0, 0}, {0.5f, 0, 0}},
        ClosestCase{"sphere", ShapeDesc::Sphere(1.0f, glm::vec3(0, 1, 0)), {0, 4, 0}, {0, 2, 0}},
        ClosestCase{"capsule side", ShapeDesc::Capsule(0.5f, 3.0f), {2, 0.5f, 0}, {0.5f, 0.5f, 0}},
        ClosestCase{"capsule cap", ShapeDesc::Capsule(0.5f, 3.0f), {0, 5, 0}, {0, 1.5f, 0}},
        ClosestCase{"convex mesh", ShapeDesc::Mesh(CubeMesh(true), true), {3, 0, 0}, {0.5f, 0, 0}},
        ClosestCase{
            "concave mesh", ShapeDesc::Mesh(CubeMesh(false), false), {0, -3, 0}, {0, -0.5f, 0}}),
    [](const auto& info) {
      // GoogleTest does not accept spaces in the names of parameterised tests, so they become
      // underscores.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(PhysicsBounds, WorldBoxOfRotatedAndScaledShapes) {
  PhysicsWorld world;
  ColliderCore box(world, ShapeDesc::Box(glm::vec3(2.0f, 1.0f, 1.0f)));
  box.SetWorldPose(
      Pose{glm::vec3(1.0f, 2.0f, 3.0f), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1))},
      glm::vec3(1.0f, 2.0f, 1.0f));
  // Scale comes before rotation: 2 x 1 x 1 becomes 2 x 2 x 1 and is then turned. In the opposite
  // order the box would measure 1 x 4 x 1.
  const Bounds b = box.GetBounds();
  EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);  // the scaled y (2) now lies along x
  EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 1.0f, 1e-4f);
  box.SetEnabled(false);
  // A disabled collider answers with bounds of zero size instead of its last known box.
  EXPECT_EQ(box.GetBounds().size(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace engine::physics
