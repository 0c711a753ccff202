/*
 * Steps a layered controller on a body with one keyed child and checks the pose, the root motion
 * and the state together. The lower layer moves between states by trigger, cross-fade and exit
 * time, while the upper layer is laid over the result by its weight. Root deltas go to a receiver
 * that only adds them up, so the tests can measure travel without the body moving. The last part
 * checks parameter and clip lookup, and the JSON path given in reading errors.
 */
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

// Two states keying a child's pose, a cross-fade between them on one trigger each way, and an
// upper layer that keys the same child.
constexpr const char* kBody = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Lift", "type": "Float"}],
  "layers": [
    {"name": "Base", "defaultState": "A", "states": [
      {"name": "A", "clip": {"length": 1, "loop": true, "rootSpeed": [0, 0, 1], "curves": [
         {"path": "Leg", "property": "Transform.localPosition.x", "keys": [[0, 0], [1, 0]]},
         {"path": "Leg", "property": "Transform.localEulerAngles.x", "keys": [[0, 0], [1, 40]]}]},
       "transitions": [{"to": "B", "duration": 1, "conditions": [{"parameter": "Go"}]}]},
      {"name": "B", "clip": {"length": 2, "loop": false, "rootSpeed": [0, 0, 3], "curves": [
         {"path": "Leg", "property": "Transform.localPosition.x", "keys": [[0, 10], [2, 10]]}]},
       "transitions": [{"to": "A", "conditions": [{"parameter": "Go"}]},
                       {"to": "C", "hasExitTime": true, "exitTime": 0.75}]},
      {"name": "C"}]},
    {"name": "Upper", "weight": 0.25, "states": [
      {"name": "Raise", "clip": {"length": 1, "curves": [
         {"path": "Leg", "property": "Transform.localPosition.y", "keys": [[0, 8], [1, 8]]}]}}]}]})";

struct CharacterAnimatorTest : ::testing::Test {
  scene::World world;
  std::unique_ptr<AnimatorController> controller =
      ReadController(world, nlohmann::json::parse(kBody), "Body.controller.json");
  scene::Ref<scene::GameObject> go = scene::GameObject::Create(world, "Body");
  scene::Ref<Animator> animator = go->AddComponent<Animator>();
  scene::Ref<scene::GameObject> leg = scene::GameObject::Create(go->GetTransform(), "Leg");
  // Sum of the root deltas received. Tests set it back to zero to measure only the steps that
  // follow.
  glm::vec3 moved{0.0f};
  void SetUp() override {
    animator->SetController(controller.get());
    animator->SetRootMotionReceiver([this](const glm::vec3& d, float) { moved += d; });
  }
  // Looks at layer 0 only. During a cross-fade this is already the state being entered.
  int State() const { return animator->GetCurrentAnimatorStateInfo(0).shortNameHash; }
  glm::vec3 LegPosition() const { return leg->GetTransform().LocalPosition(); }
};

TEST_F(CharacterAnimatorTest, ACrossFadeBlendsPoseAndRootMotionAndUsesItsTriggerOnce) {
  // Half of A's one second clip: the angle is 40 * 0.5 = 20, and a root speed of 1 gives 0.5 of
  // travel.
  animator->Update(0.5f);
  EXPECT_NEAR(leg->GetTransform().LocalEulerAngles().x, 20.0f, 1e-3f);
  EXPECT_NEAR(moved.z, 0.5f, 1e-5f);
  moved = {};
  animator->SetTrigger("Go");
  // The zero step takes the transition and starts the one second fade without moving either clip.
  // Both A and B wait for Go, so a trigger left set would send B back to A.
  animator->Update(0.0f);
  EXPECT_EQ(State(), StringToHash("B"));
  EXPECT_FALSE(animator->GetBool(StringToHash("Go")));  // B's way back does not fire too
  animator->Update(0.5f);
  EXPECT_EQ(State(), StringToHash("B"));
  EXPECT_NEAR(LegPosition().x, 5.0f, 1e-4f);  // halfway from A's 0 to B's 10
  // The step uses the weight reached at its end, 0.5 for each state: (0.5 + 1.5) * 0.5 s = 1.
  EXPECT_NEAR(moved.z, (0.5f * 1 + 0.5f * 3) * 0.5f, 1e-5f);
  // The fade is complete after 1 s. B has then played half of its two seconds, still short of its
  // exit time.
  animator->Update(0.5f);
  EXPECT_NEAR(LegPosition().x, 10.0f, 1e-4f);  // the fade is over
}

TEST_F(CharacterAnimatorTest, ExitTimeLayersAndTheRootPosition) {
  animator->Play("B");
  go->GetTransform().SetPosition({1, 0, 0});
  // One second is half of B, below the 0.75 exit point, so the state stays.
  animator->Update(1.0f);
  EXPECT_EQ(State(), StringToHash("B"));
  // The root position is the body's own (1, 0, 0) plus 3 units per second along z for one second.
  EXPECT_NEAR(glm::distance(animator->RootPosition(), glm::vec3(1, 0, 3)), 0.0f, 1e-5f);
  // The upper layer lays a quarter of its 8 over the base's untouched 0.
  EXPECT_NEAR(LegPosition().y, 2.0f, 1e-4f);
  // At full weight the upper layer replaces the base value, so y becomes 8 instead of a quarter of
  // it.
  animator->SetLayerWeight(1, 1.0f);
  // B reaches 1.5 s of 2, exactly 0.75, and the exit transition fires without any condition.
  animator->Update(0.5f);
  EXPECT_EQ(State(), StringToHash("C"));  // three quarters of B played
  EXPECT_NEAR(LegPosition().y, 8.0f, 1e-4f);
  // Drops the travel collected from B, so that the next step measures C alone.
  moved = {};
  animator->Update(0.5f);
  EXPECT_EQ(moved, glm::vec3(0.0f));  // an empty state carries nothing
}

// Setting an unknown parameter must neither fail nor create it: reads give 0 or false, and the
// list keeps its two declared entries. The write to Lift shows that declared ones still work.
TEST_F(CharacterAnimatorTest, ParametersTheControllerLacksAreIgnored) {
  animator->SetFloat(StringToHash("Speed"), 3.0f);
  animator->SetTrigger("Jump");
  EXPECT_EQ(animator->GetFloat(StringToHash("Speed")), 0.0f);
  EXPECT_FALSE(animator->GetBool(StringToHash("Jump")));
  EXPECT_EQ(animator->Parameters().size(), 2u);
  animator->SetFloat(StringToHash("Lift"), 2.0f);
  EXPECT_EQ(animator->GetFloat(StringToHash("Lift")), 2.0f);
}

TEST_F(CharacterAnimatorTest, ClipsByNameSampleOntoAnObject) {
  // A, B and Raise have clips, while C has none and adds nothing. A clip written inside a state is
  // found by that state's name.
  ASSERT_EQ(controller->AnimationClips().size(), 3u);
  const AnimationClip* a = controller->FindClip("A");
  ASSERT_TRUE(a);
  EXPECT_FALSE(controller->FindClip("Nope"));
  // Samples the clip straight onto the object without stepping the animator; the Leg path is
  // resolved from the object passed in. At a quarter second the angle is 40 * 0.25 = 10.
  a->SampleAnimation(*go, 0.25f);
  EXPECT_NEAR(leg->GetTransform().LocalEulerAngles().x, 10.0f, 1e-3f);
}

TEST(CharacterAnimatorErrors, AControllerNamingWhatIsMissingGivesTheFileAndJsonPath) {
  scene::World world;
  struct Case {
    // Each text is paired with the JSON pointer of the element at fault, counted from zero. When a
    // key is absent, as with the curve that has no keys, the path names the object that lacks it.
    const char* json;
    const char* path;
  } cases[] = {
      {R"({"layers": [{"states": [{"name": "A"}, {"name": "B", "transitions": [{"to": "X"}]}]}]})",
       "/layers/0/states/1/transitions/0/to"},
      {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A",
           "conditions": [{"parameter": "Go"}]}]}]}]})",
       "/layers/0/states/0/transitions/0/conditions/0/parameter"},
      {R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})",
       "/layers/0/defaultState"},
      {R"({"layers": [{"states": [{"name": "A", "clip": "Animation/Missing"}]}]})",
       "/layers/0/states/0/clip"},
      {R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1,
           "curves": [{"path": "", "property": "Transform.localPosition.x"}]}}]}]})",
       "/layers/0/states/0/clip/curves/0"},
  };
  for (const Case& c : cases) {
    try {
      ReadController(world, nlohmann::json::parse(c.json), "Broken.controller.json");
      ADD_FAILURE() << c.json;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // The file name must be followed by " at ", so the message tells both the file and the place
      // within it.
      EXPECT_NE(what.find("Broken.controller.json at "), std::string::npos) << what;
      EXPECT_NE(what.find(c.path), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace engine::anim
