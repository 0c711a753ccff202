#include "engine/anim/pose.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::anim {
namespace {

// A curve sampled with the segment it used last gives what a fresh search gives, whether time runs
// on, jumps ahead, goes back (a loop coming round) or lands on a key, also where two keys share a
// time (a step).
TEST(Curve, ARememberedSegmentNeverChangesTheValue) {
  Curve c;
  c.keys = {{0.0f, 0.0f}, {0.5f, 2.0f}, {1.0f, -1.0f}, {1.0f, 4.0f}, {2.0f, 6.0f}, {3.0f, 0.0f}};
  const float times[] = {-1.0f, 0.1f, 0.2f, 0.5f, 0.7f, 1.0f, 1.5f,  2.9f,
                         0.3f,  3.0f, 9.0f, 0.0f, 2.5f, 1.0f, 0.99f, 1.01f};
  int hint = 0;
  for (float t : times) {
    SCOPED_TRACE(t);
    EXPECT_FLOAT_EQ(c.Evaluate(t, hint), c.Evaluate(t));
  }
  int stale = 99;
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f, stale), 1.0f) << "a hint out of range is only a start";
}

// The pose writes a bone's three Euler angles in the transform's own order, and an axis it does
// not key keeps the bone's.
TEST(Pose, TurnsMatchTheTransformsEulerAngles) {
  scene::World world;
  world.Scenes().CreateScene("Level");
  auto posed = scene::GameObject::Create(world, "Posed");
  auto reference = scene::GameObject::Create(world, "Reference");
  const glm::vec3 angles[] = {{0, 0, 0},      {30, 0, 0},   {0, -45, 0},     {0, 0, 170},
                              {20, 75, -110}, {-89, 10, 5}, {360, 540, -720}};
  const int x = PropertyIndex("Transform.localEulerAngles.x");
  for (const glm::vec3& a : angles) {
    SCOPED_TRACE(a.x + a.y * 1000 + a.z * 1000000);
    Pose pose;
    for (int axis = 0; axis < 3; ++axis) pose.Add(posed->GetTransform(), x + axis, a[axis], 1.0f);
    pose.Apply();
    reference->GetTransform().SetLocalEulerAngles(a);
    EXPECT_NEAR(std::abs(glm::dot(posed->GetTransform().LocalRotation(),
                                  reference->GetTransform().LocalRotation())),
                1.0f, 1e-5f);
  }
  reference->GetTransform().SetLocalEulerAngles({10, 20, 30});
  posed->GetTransform().SetLocalEulerAngles({10, 20, 30});
  Pose pose;
  pose.Add(posed->GetTransform(), x + 1, 50.0f, 1.0f);
  pose.Apply();
  reference->GetTransform().SetLocalEulerAngles({10, 50, 30});
  EXPECT_NEAR(std::abs(glm::dot(posed->GetTransform().LocalRotation(),
                                reference->GetTransform().LocalRotation())),
              1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine::anim
