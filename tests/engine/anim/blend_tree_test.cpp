/*
 * Tests a blend tree that mixes root speeds by one float parameter, first on its own and then
 * through an Animator. The tree gives a speed in the body's own space; the animator scales it by
 * time and speed factors, turns it by the object's rotation and hands the result to a receiver.
 * Malformed trees must be rejected when the controller is read, with the file named in the error.
 */
#include "engine/anim/blend_tree.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::anim {
namespace {

// The children carry no clips, only thresholds and root speeds; the first has no rootSpeed and
// counts as standing still. The uneven gaps of 2 and 4 show that blending goes by threshold and
// not by child number.
constexpr const char* kWalk = R"({
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Mult", "type": "Float", "default": 1}],
  "layers": [{"states": [{"name": "Walk", "speed": 0.5, "speedParameter": "Mult",
    "blendTree": {"parameter": "Speed", "children": [
      {"threshold": 0},
      {"threshold": 2, "rootSpeed": [0, 0, 2]},
      {"threshold": 6, "rootSpeed": [2, 0, 10]}]}}]}]})";

TEST(BlendTree, RootSpeedRunsLinearlyBetweenNeighboursAndHoldsPastTheEnds) {
  scene::World world;
  auto c = ReadController(world, nlohmann::json::parse(kWalk), "walk.controller.json");
  const BlendTree1D& tree = *c->layers[0].states[0].blendTree;
  struct Case {
    float v;
    glm::vec3 speed;
    int dominant;
  };
  // At 4, halfway between thresholds 2 and 6, the speed is the mean of (0, 0, 2) and (2, 0, 10),
  // which is (1, 0, 6). Both 1 and 4 are exact ties, and there the lower child is dominant; 1.5 is
  // nearer to 2, so child 1 is. Values of -1 and 9 take the end children unchanged.
  const Case cases[] = {{-1, {0, 0, 0}, 0}, {1, {0, 0, 1}, 0},  {1.5f, {0, 0, 1.5f}, 1},
                        {4, {1, 0, 6}, 1},  {6, {2, 0, 10}, 2}, {9, {2, 0, 10}, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.v);
    EXPECT_LT(glm::distance(tree.RootSpeedAt(k.v), k.speed), 1e-5f);
    EXPECT_EQ(tree.Dominant(k.v), k.dominant);
  }
}

TEST(BlendTree, TheAnimatorHandsTheTurnedRootDeltaToItsReceiver) {
  scene::World world;
  world.Scenes().CreateScene("Level");
  auto c = ReadController(world, nlohmann::json::parse(kWalk), "walk.controller.json");
  auto go = scene::GameObject::Create(world, "Walker");
  // A yaw of -90 degrees turns forward from +z to -x, so a delta left in local space would be
  // noticed.
  go->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
  auto animator = go->AddComponent<Animator>();
  animator->SetController(c.get());
  glm::vec3 total(0.0f);
  float time = 0.0f;
  animator->SetRootMotionReceiver([&](const glm::vec3& d, float dt) {
    total += d;
    time += dt;
  });
  animator->SetFloat(StringToHash("Speed"), 2);
  animator->SetFloat(StringToHash("Mult"), 3);
  animator->SetSpeed(2);
  animator->Update(0.5f);
  // 2 m/s forward x 0.5 s x state 0.5 x "Mult" 3 x playback 2, turned to face -x.
  EXPECT_LT(glm::distance(total, glm::vec3(-3, 0, 0)), 1e-4f);
  // The receiver gets the plain step of 0.5 s; the speed factors change the distance, not the time
  // reported.
  EXPECT_FLOAT_EQ(time, 0.5f);
  // Exact equality holds because only one update was made, so the sum is that single delta.
  EXPECT_EQ(animator->DeltaPosition(), total);
  EXPECT_LT(glm::distance(go->GetTransform().Position(), glm::vec3(0.0f)), 1e-6f)
      << "the body moves only through its receiver";
}

TEST(BlendTree, BadBlendsAreErrorsNamingTheFile) {
  scene::World world;
  // In order: an undeclared speed parameter, a tree without a parameter, thresholds that go down,
  // an empty child list, a root speed with two numbers instead of three, and a tree on an unknown
  // parameter.
  const char* bad[] = {
      R"({"layers": [{"states": [{"name": "A", "speedParameter": "Nope"}]}]})",
      R"({"layers": [{"states": [{"name": "A", "blendTree": {"children": [{"threshold": 0}]}}]}]})",
      R"({"parameters": [{"name": "S", "type": "Float"}], "layers": [{"states": [{"name": "A",
          "blendTree": {"parameter": "S", "children": [{"threshold": 3}, {"threshold": 1}]}}]}]})",
      R"({"parameters": [{"name": "S", "type": "Float"}], "layers": [{"states": [{"name": "A",
          "blendTree": {"parameter": "S", "children": []}}]}]})",
      R"({"parameters": [{"name": "S", "type": "Float"}], "layers": [{"states": [{"name": "A",
          "blendTree": {"parameter": "S", "children": [{"rootSpeed": [1, 2]}]}}]}]})",
      R"({"layers": [{"states": [{"name": "A", "blendTree": {"parameter": "Unknown",
          "children": [{"threshold": 0}]}}]}]})",
  };
  for (const char* text : bad) {
    try {
      ReadController(world, nlohmann::json::parse(text), "Broken.controller.json");
      // Reached only when reading succeeds. It does not end the test, so the remaining texts are
      // still tried.
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Broken.controller.json"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
}  // namespace engine::anim
