/*
 * Checks the geometry, ballistics, colour and bounds helpers against results that can be worked
 * out on paper. The first group needs nothing but numbers. The second group builds a World,
 * because those helpers read or change transforms, or look up the camera. Results that pass
 * through rotations or roots are compared with a tolerance, while simple arithmetic is compared
 * exactly.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/utils/math/extensions.h"
#include "core/utils/math/helpers.h"

namespace {

using glm::vec2;
using glm::vec3;

TEST(Helpers, SegmentIntersection) {
  // The two segments run from a0 to a1 and from b0 to b1. Touching at an end counts as a hit,
  // while collinear overlap does not.
  struct Case {
    vec2 a0, a1, b0, b1;
    bool hit;
  };
  const Case cases[] = {
      {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true},   // crossing
      {{0, 0}, {2, 0}, {2, 0}, {3, 5}, true},    // meeting at an end point
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false},   // overlapping collinear
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false},   // parallel
      {{0, 0}, {2, 0}, {3, -1}, {3, 1}, false},  // beyond the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Helpers::IsLineIntersects(c.a0, c.a1, c.b0, c.b1), c.hit)
        << c.b0.x << "," << c.b0.y << " -> " << c.b1.x << "," << c.b1.y;
  }
  EXPECT_FALSE(Helpers::IsRectIntersectsWithLine({0, 0}, {4, 4}, {-1, -1}, {1, 1}));
  EXPECT_TRUE(Helpers::IsRectIntersectsWithLine({0, 0}, {4, 4}, {0, 0}, {5, 0}));
}

TEST(Helpers, ProjectionOntoALine) {
  // The result is the fraction along the line: (1,5) dot (2,0) over 4 = 0.5. It is not clamped, so
  // a point before the start gives a negative value.
  EXPECT_NEAR(Helpers::GetNormalizedTOfPointOnLineProjection2D({0, 0}, {2, 0}, {1, 5}), 0.5f,
              1e-5f);
  EXPECT_NEAR(Helpers::GetNormalizedTOfPointOnLineProjection2D({0, 0}, {2, 0}, {-1, 0}), -0.5f,
              1e-5f);
  EXPECT_EQ(Helpers::GetNormalizedTOfPointOnLineProjection2D({0, 0}, {2, 0}, {0, 0}), 0.0f);
  // The fraction here is 6 / 4 = 1.5, so the projected point lies past the segment's end.
  const vec2 p = Helpers::GetPointOnLineProjection2D({0, 0}, {2, 0}, {3, 4});
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
  // The two ends almost coincide, so the line has no usable direction and the start point is
  // returned.
  EXPECT_EQ(Helpers::GetPointOnLineProjection2D({1, 1}, {1, 1.000001f}, {5, 5}), vec2(1, 1));
}

TEST(Helpers, RotationAboutAPivotAppliesZThenXThenY) {
  // The offset from the pivot is (0,0,1); 90 degrees about y turn it into (1,0,0), and adding the
  // pivot back gives (2,1,0).
  const vec3 p = Helpers::RotatePointAroundPivot({1, 1, 1}, {1, 1, 0}, {0, 90, 0});
  EXPECT_NEAR(p.x, 2, 1e-5f);  // forward turns to the right about +y
  EXPECT_NEAR(p.z, 0, 1e-5f);
  // z then x: (1,0,0) -> z90 -> (0,1,0) -> x90 -> (0,0,1); the other order would give (1,0,0).
  const vec3 q = Helpers::RotatePointAroundPivot({1, 0, 0}, {0, 0, 0}, {90, 0, 90});
  EXPECT_NEAR(q.x, 0, 1e-5f);
  EXPECT_NEAR(q.y, 0, 1e-5f);
  EXPECT_NEAR(q.z, 1, 1e-5f);
}

TEST(Helpers, BallisticArcs) {
  vec3 s0, s1;
  // At speed 5 the flat reach is 25 / 9.81, about 2.5 units, far short of 100. With no solution
  // both outputs are set to zero.
  EXPECT_EQ(Helpers::SolveBallisticArc({0, 0, 0}, 5, {100, 0, 0}, 9.81f, s0, s1), 0);
  EXPECT_EQ(s0, vec3(0));
  EXPECT_EQ(s1, vec3(0));

  // Reach is now 400 / 9.81, about 40.8, so a target at 10 can be hit by a low and a high arc.
  ASSERT_EQ(Helpers::SolveBallisticArc({0, 0, 0}, 20, {10, 0, 0}, 9.81f, s0, s1), 2);
  EXPECT_LT(s0.y / s0.x, s1.y / s1.x);  // the first is the flatter arc
  EXPECT_NEAR(glm::length(s0), 20, 1e-3f);
  EXPECT_NEAR(glm::length(s1), 20, 1e-3f);

  // Speed exactly at the edge of reach: v^4 = g^2 x^2 with g = 1, x = 4, v = 2.
  EXPECT_EQ(Helpers::SolveBallisticArc({0, 0, 0}, 2, {4, 0, 0}, 1, s0, s1), 1);
  // With a single solution the second output is cleared, so the return value tells how many
  // outputs to use.
  EXPECT_EQ(s1, vec3(0));
  EXPECT_NEAR(s0.x, s0.y, 1e-5f);  // 45 degrees
}

TEST(Helpers, SmallFormulas) {
  // The field of view scales linearly with the aspect ratio: 60 * 0.75 / 1.5 = 30.
  EXPECT_FLOAT_EQ(Helpers::ScaleCameraFovByCurrentAspect(60, 1.5f, 0.75f), 30);
  // Only the part along the line counts: (1 * 4) / 16 = 0.25, and the sideways offset of 3 drops
  // out.
  EXPECT_FLOAT_EQ(Helpers::InverseVector3Lerp({0, 0, 0}, {4, 0, 0}, {1, 3, 0}), 0.25f);
}

TEST(Extensions, VectorsAndColours) {
  EXPECT_EQ(Extensions::XZ(vec3(1, 2, 3)), vec2(1, 3));
  // Components come in the order of the name, so z is first.
  EXPECT_EQ(Extensions::ZY(vec3(1, 2, 3)), vec2(3, 2));
  EXPECT_EQ(Extensions::XZeroZ(vec3(1, 2, 3)), vec3(1, 0, 3));
  EXPECT_EQ(Extensions::XZeroZ(vec2(1, 2)), vec3(1, 0, 2));
  EXPECT_EQ(Extensions::MultiplyVector3({1, 2, 3}, {2, 3, 4}), vec3(2, 6, 12));
  EXPECT_EQ(Extensions::SimpleAbs(-0.0f), 0.0f);
  EXPECT_EQ(Extensions::SimpleAbs(-2.0f), 2.0f);
  EXPECT_EQ(Extensions::SQR(65536), 0);  // wraps in 32 bits
  EXPECT_EQ(Extensions::SQR(-3), 9);
  // Alpha stays as it was, and channels may go above 1 because nothing is clamped.
  EXPECT_EQ(Extensions::MultiplyRGB({0.5f, 1, 0.25f, 0.5f}, 2),
            engine::render::Color(1, 2, 0.5f, 0.5f));
  EXPECT_EQ(Extensions::MultiplyAlpha({1, 1, 1, 0.5f}, 0.5f),
            engine::render::Color(1, 1, 1, 0.25f));
  EXPECT_EQ(Extensions::SetAlpha({1, 1, 1, 0.5f}, 0), engine::render::Color(1, 1, 1, 0));
}

}  // namespace

#include "engine/render/camera.h"
#include "engine/scene/world.h"

namespace {

using engine::render::Bounds;
using engine::scene::GameObject;
using engine::scene::World;

void ExpectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Helpers, BallisticVelocityIgnoresTheTargetHeight) {
  // The angle is in degrees. At 45 the speed is the square root of distance times gravity, about
  // 9.9 here.
  const glm::vec3 flat = Helpers::CalculateBallisticVelocity({0, 0, 0}, {10, 0, 0}, 45);
  ExpectNear(flat, Helpers::CalculateBallisticVelocity({0, 0, 0}, {10, 5, 0}, 45));
  EXPECT_NEAR(glm::length(flat), std::sqrt(10 * 9.81f), 1e-3f);  // range formula at 45 degrees
  EXPECT_NEAR(flat.x, flat.y, 1e-4f);
  // Start and target differ only in height, so there is no horizontal distance to cover and the
  // velocity is zero.
  EXPECT_EQ(Helpers::CalculateBallisticVelocity({1, 0, 1}, {1, 7, 1}, 30), vec3(0));
}

TEST(Helpers, BoxesCarriedBetweenSpaces) {
  World world;
  auto a = GameObject::Create(world, "A");
  auto b = GameObject::Create(world, "B");
  a->GetTransform().SetLocalPosition({10, 0, 0});
  a->GetTransform().SetLocalScale({2, 2, 2});
  b->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

  const Bounds local{{1, 0, 0}, {1, 2, 3}};
  const Bounds inB =
      Helpers::GetBoundsInLocaleSpaceOfTransform(local, a->GetTransform(), b->GetTransform());
  // In world: centre (12,0,0), extents (2,4,6); B turned 90 degrees about y swaps x and z.
  ExpectNear(inB.Center, {0, 0, 12});
  ExpectNear(inB.Extents, {6, 4, 2});
  // Without a source transform the box is taken to be in world space already. These are the world
  // values of the box above, so the extents must match.
  const Bounds world2 =
      Helpers::GetBoundsInLocaleSpaceOfTransform(Bounds{{12, 0, 0}, {2, 4, 6}}, b->GetTransform());
  ExpectNear(world2.Extents, {6, 4, 2});
  // Undoes A's offset and scale: (12 - 10) / 2 = 1, and the extents are halved.
  const Bounds inverse =
      Extensions::InverseTransformBounds(a->GetTransform(), {{12, 0, 0}, {2, 4, 6}});
  ExpectNear(inverse.Center, {1, 0, 0});
  ExpectNear(inverse.Extents, {1, 2, 3});
  // Extents are half sizes, so each is doubled before multiplying: 2 * 4 * 6 = 48.
  EXPECT_FLOAT_EQ(Extensions::GetVolume(local), 2 * 4 * 6);
  // The centre is scaled along with the extents, so the box moves as well as grows.
  const Bounds scaled = Helpers::ScaleBounds(local, {2, 1, 0.5f});
  EXPECT_EQ(scaled.Center, vec3(2, 0, 0));
  EXPECT_EQ(scaled.Extents, vec3(2, 2, 1.5f));
}

TEST(Helpers, ScalingAboutAPivotUsesTheXRatio) {
  World world;
  auto go = GameObject::Create(world, "A");
  go->GetTransform().SetLocalScale({2, 2, 2});
  go->GetTransform().SetLocalPosition({3, 4, 5});
  // The x ratio is 4 / 2 = 2. The offset from the pivot, (2,3,4), doubles to (4,6,8), and adding
  // the pivot gives (5,7,9). The y and z scales shrink but have no say in the position.
  Helpers::ScaleTransformAroundPivot(go->GetTransform(), {1, 1, 1}, {4, 1, 1});
  EXPECT_EQ(go->GetTransform().LocalScale(), vec3(4, 1, 1));
  ExpectNear(go->GetTransform().LocalPosition(), {5, 7, 9});
}

TEST(Helpers, MainCameraIsLookedUpAgainOnceGone) {
  World world;
  EXPECT_FALSE(Helpers::MainCamera(world));
  auto first = GameObject::Create(world, "Cam1");
  // The lookup needs both this tag and a Camera component on the object.
  first->SetTag("MainCamera");
  auto camera = first->AddComponent<engine::render::Camera>();
  EXPECT_EQ(Helpers::MainCamera(world), camera);
  // Destroyed at once and not at the end of a frame, so the next lookup must not hand back the
  // camera it found before.
  world.DestroyImmediate(*first);
  auto second = GameObject::Create(world, "Cam2");
  second->SetTag("MainCamera");
  auto replacement = second->AddComponent<engine::render::Camera>();
  EXPECT_EQ(Helpers::MainCamera(world), replacement);
}

}  // namespace
