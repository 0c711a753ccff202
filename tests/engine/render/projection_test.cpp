/*
 * Checks the camera's conversions between world, viewport and screen space, its rays, and the
 * frustum and box helpers. Points go out through one conversion and back through its inverse, or
 * are compared with positions worked out by hand. Camera() supplies the common starting state, a
 * view at the origin looking along +z, and the tests then change its pose, field of view,
 * rectangle or far plane.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/frustum.h"
#include "engine/render/projection.h"

namespace er = engine::render;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

er::CameraProjection Camera(int w = 800, int h = 600) {
  er::CameraProjection cam;
  cam.SetScreenSize(w, h);
  cam.SetPose({0.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  return cam;
}

TEST(CameraProjection, PointsAheadMapToTheCentreWithTheirDistanceAsDepth) {
  er::CameraProjection cam = Camera();
  ExpectNear(cam.WorldToScreenPoint({0, 0, 10}), {400, 300, 10});
  ExpectNear(cam.WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
  // +x right, +y up on the screen; the top edge of a 60-degree view at distance d is d*tan(30).
  float top = 10.0f * std::tan(glm::radians(30.0f));
  ExpectNear(cam.WorldToViewportPoint({0, top, 10}), {0.5f, 1.0f, 10});
  // The horizontal extent is the vertical one times the aspect ratio: 5.77 * 800 / 600 = 7.70 at
  // depth 10 is the right edge.
  ExpectNear(cam.WorldToViewportPoint({top * 800.0f / 600.0f, 0, 10}), {1.0f, 0.5f, 10});
  EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}).z, 0.0f) << "points behind have negative depth";
}

TEST(CameraProjection, ScreenAndWorldConversionsRoundTripUnderAnyPose) {
  er::CameraProjection cam = Camera(640, 360);
  cam.rect = {0.25f, 0.0f, 0.5f, 1.0f};
  cam.fieldOfView = 45.0f;
  cam.SetPose({3, 4, -7}, glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 0))));
  for (glm::vec3 p : {glm::vec3(1, 2, 3), glm::vec3(-4, 0, 9), glm::vec3(10, -3, 20)}) {
    glm::vec3 s = cam.WorldToScreenPoint(p);
    ExpectNear(cam.ScreenToWorldPoint(s), p);
    ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p);
  }
  // The viewport is the camera's own rectangle: its centre is the centre of that rectangle.
  ExpectNear(cam.ViewportToScreenPoint({0.5f, 0.5f, 1}), {320, 180, 1});
  // A quarter of 640 pixels is 160 and half is 320, so the rectangle spans x 160 to 480, centred
  // on 320.
  EXPECT_EQ(cam.GetPixelRect().x, 160);
  EXPECT_EQ(cam.GetPixelRect().width, 320);
}

TEST(CameraProjection, ViewportRaysStartOnTheNearPlaneAndPassThroughThePoint) {
  er::CameraProjection cam = Camera();
  cam.SetPose({1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  ExpectNear(cam.Forward(), {1, 0, 0});
  er::Ray centre = cam.ViewportPointToRay({0.5f, 0.5f, 0});
  // The yaw turned forward from +z to +x, so the near distance of 0.3 moves the origin from x = 1
  // to 1.3.
  ExpectNear(centre.origin, {1.3f, 2, 3});
  ExpectNear(centre.direction, {1, 0, 0});
  glm::vec3 target{20, 5, -4};
  er::Ray ray = cam.ViewportPointToRay(cam.WorldToViewportPoint(target));
  // The dot product is the distance along the ray only because the direction has unit length.
  float along = glm::dot(target - ray.origin, ray.direction);
  ExpectNear(ray.GetPoint(along), target, 1e-2f);
  EXPECT_NEAR(cam.WorldToViewportPoint(ray.origin).z, cam.nearClipPlane, 1e-4f);
}

TEST(Frustum, KeepsBoxesInViewAndDropsThoseBehindOrBeyondFar) {
  er::CameraProjection cam = Camera();
  cam.farClipPlane = 100.0f;
  er::Frustum f(cam.ViewProjectionMatrix());
  EXPECT_TRUE(f.Intersects({-1, -1, 5}, {1, 1, 6}));
  // All eight corners lie outside the view, so a test of corners alone would drop this box.
  EXPECT_TRUE(f.Intersects({-1000, -1, 5}, {1000, 1, 6})) << "a box across the view";
  EXPECT_FALSE(f.Intersects({-1, -1, -6}, {1, 1, -5}));
  EXPECT_FALSE(f.Intersects({-1, -1, 150}, {1, 1, 160}));
  EXPECT_FALSE(f.Intersects({50, -1, 5}, {51, 1, 6})) << "far to the right";
  glm::vec3 mn, mx;
  er::TransformBox(glm::translate(glm::mat4(1.0f), {0, 0, 10}) *
                       glm::mat4_cast(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0))),
                   {-1, -1, -1}, {1, 1, 1}, mn, mx);
  // Turning a half-width of 1 by 45 degrees about y stretches it to sqrt(2) in x and z and leaves
  // y alone.
  ExpectNear(mn, {-std::sqrt(2.0f), -1, 10 - std::sqrt(2.0f)});
  ExpectNear(mx, {std::sqrt(2.0f), 1, 10 + std::sqrt(2.0f)});
}

}  // namespace
