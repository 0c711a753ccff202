/*
 * Runs a small controller, parsed from JSON, on an object with a canvas group, a child and a
 * method recorder. Play picks a state and Update moves time on, after which the tests read the
 * keyed values, the events raised and the current state. One test leaves the stepping to
 * World::Tick instead. Faults in a controller's structure are thrown while it is read, whereas an
 * event whose method nobody accepts is reported through the log when it fires.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_event.h"

namespace engine::anim {
namespace {

// Show lasts one second, fading alpha from 0 to 1 and widening Child from 2 to 4, with one event
// at each end. It leaves on the trigger, and Opened leaves once Open is false.
constexpr const char* kController = R"({
  "parameters": [{"name": "AnimationCompleted", "type": "Trigger"}, {"name": "Open", "type": "Bool"}],
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle"},
    {"name": "Show", "clip": {"length": 1.0,
       "curves": [{"path": "", "property": "CanvasGroup.alpha", "keys": [[0, 0], [1, 1]]},
                  {"path": "Child", "property": "Transform.localScale.x", "keys": [[0, 2], [1, 4]]}],
       "events": [{"time": 0, "function": "Note", "argument": "start"},
                  {"time": 1.0, "function": "Note", "argument": "end"}]},
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "AnimationCompleted"}]}]},
    {"name": "Opened", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Open", "mode": "IfNot"}]}]}
  ]}]})";

// Stands in for the component that clip events call. Returning false for every name except Note
// lets one test provoke the unknown method error.
struct Recorder : scene::Behaviour, ui::MethodTarget {
  std::vector<std::string> notes;
  bool InvokeMethod(std::string_view method, const std::string& argument) override {
    if (method != "Note") return false;
    notes.push_back(argument);
    return true;
  }
};

// Members are built in the order written, so each one may use those above it, and world, being
// first, is destroyed last. The controller is set in SetUp, when Child already exists for the
// curve path to find.
struct AnimatorTest : ::testing::Test {
  scene::World world;
  std::unique_ptr<AnimatorController> controller =
      ReadController(world, nlohmann::json::parse(kController), "test.controller.json");
  scene::Ref<scene::GameObject> go = scene::GameObject::Create(world, "Window");
  scene::Ref<ui::CanvasGroup> group = go->AddComponent<ui::CanvasGroup>();
  scene::Ref<Recorder> recorder = go->AddComponent<Recorder>();
  scene::Ref<Animator> animator = go->AddComponent<Animator>();
  scene::Ref<scene::GameObject> child = scene::GameObject::Create(go->GetTransform(), "Child");
  void SetUp() override { animator->SetController(controller.get()); }
};

TEST_F(AnimatorTest, PlayThenUpdateZeroAppliesAtOnceAndEventsFireAtTheirTimes) {
  animator->Play(StringToHash("Show"), 0, 0.0f);
  // A zero step still applies the pose at time 0 and fires the event placed there.
  animator->Update(0.0f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(child->GetTransform().LocalScale().x, 2.0f);
  EXPECT_EQ(recorder->notes, (std::vector<std::string>{"start"}));
  animator->Update(0.5f);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
  EXPECT_EQ(recorder->notes.size(), 1u);
  // Brings the time to 1.1, past the one second clip. Alpha is held at its last key, and the end
  // event at 1.0 fires although no step landed on it exactly.
  animator->Update(0.6f);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
  EXPECT_EQ(recorder->notes, (std::vector<std::string>{"start", "end"}));
  animator->Update(1.0f);  // a clip that does not loop stays at its end; no second event
  EXPECT_EQ(recorder->notes.size(), 2u);
}

TEST_F(AnimatorTest, TriggersAndConditionsLeadOutOfStates) {
  animator->Play("Show");
  animator->Update(0.0f);
  animator->SetTrigger("AnimationCompleted");
  // Even a step of zero length takes a transition whose condition holds.
  animator->Update(0.0f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StringToHash("Idle"));
  EXPECT_FALSE(animator->GetBool(StringToHash("AnimationCompleted")));  // consumed
  // Open must be true before Opened runs, or its IfNot condition would lead straight back to Idle.
  animator->SetBool(StringToHash("Open"), true);
  animator->Play("Opened");
  animator->Update(0.1f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StringToHash("Opened"));
  animator->SetBool(StringToHash("Open"), false);
  animator->Update(0.1f);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, StringToHash("Idle"));
}

TEST_F(AnimatorTest, TheAnimationPhaseAdvancesEnabledAnimators) {
  animator->Play("Show");
  // No Update call here: the tick itself advances the animator by 0.25 s. After it is disabled, an
  // equal tick must leave alpha where it was.
  world.Tick(0.25);
  EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
  animator->SetEnabled(false);
  world.Tick(0.25);
  EXPECT_NEAR(group->Alpha(), 0.25f, 1e-4f);
}

TEST(AnimatorController, BadAssetsAreErrorsNamingTheFile) {
  scene::World world;
  // In order: a curve on an unsupported property, a transition to a state that does not exist, a
  // condition on an undeclared parameter, and an unknown parameter type.
  const char* bad[] = {
      R"({"layers": [{"states": [{"name": "A", "clip": {"length": 1, "curves": [{"property": "Mesh.size", "keys": []}]}}]}]})",
      R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Nowhere"}]}]}]})",
      R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]}]})",
      R"({"parameters": [{"name": "X", "type": "Vector"}], "layers": []})",
  };
  for (const char* text : bad) {
    try {
      ReadController(world, nlohmann::json::parse(text), "Broken.controller.json");
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("Broken.controller.json"), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(AnimatorTest, AnEventNamingAnUnknownMethodIsAnErrorNamingTheClipsFile) {
  // The zero length clip has its event at time 0, so a single Update(0) is enough to raise it.
  // Recorder refuses Nope, which makes it unknown on this object.
  auto c = ReadController(world, nlohmann::json::parse(R"({"layers": [{"states": [
      {"name": "A", "clip": {"length": 0, "events": [{"time": 0, "function": "Nope"}]}}]}]})"),
                          "Events.controller.json");
  animator->SetController(c.get());
  std::vector<std::string> errors;
  auto sub = scene::SubscribeLog([&](const scene::LogMessage& m) {
    // Keeps errors only, so other log messages do not disturb the count below.
    if (m.type == scene::LogType::Error) errors.push_back(m.message);
  });
  animator->Play("A");
  animator->Update(0.0f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Events.controller.json"), std::string::npos);
  EXPECT_NE(errors[0].find("Nope"), std::string::npos);
}

}  // namespace
}  // namespace engine::anim
