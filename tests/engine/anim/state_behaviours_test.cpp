/*
 * Drives an Animator from an inline JSON controller and checks what a registered state behaviour
 * is told. A Probe turns its callbacks into parameter values, so the tests read results through
 * the same animator they drive. The fixture registers Probe with the world before a test calls
 * ReadController, since behaviours are looked up there by their "type" name. The last test feeds
 * ReadController broken behaviours and checks the text of the errors.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/state_behaviour_types.h"
#include "engine/scene/world.h"

namespace engine::anim {
namespace {

// Writes what it hears into the animator's "Calls" parameter: +1 per enter, +100 per update,
// and counts its own updates (instances are per animator).
struct Probe : StateMachineBehaviour {
  // The amount added on enter. The controller below sets it to 2, which shows that the JSON field
  // reached the instance.
  float step = 1.0f;
  // Kept on the instance and not in a parameter, so a behaviour shared by two animators would show
  // up as a count that is too high.
  int updates = 0;
  void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override {
    a.SetFloat(StringToHash("Calls"), a.GetFloat(StringToHash("Calls")) + step);
    a.SetInteger(StringToHash("Layer"), layer);
    // The hash is that of the state's name, "Run", and not of its clip, "Run_Fast".
    a.SetBool(StringToHash("InRun"), info.shortNameHash == StringToHash("Run"));
  }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo&, int) override {
    a.SetFloat(StringToHash("Calls"), a.GetFloat(StringToHash("Calls")) + 100.0f);
    ++updates;
    a.SetFloat(StringToHash("Updates"), static_cast<float>(updates));
  }
};
// nlohmann finds this by argument-dependent lookup, so it has to stay in Probe's namespace. A
// missing key gives 1, a value of the wrong type throws.
void from_json(const nlohmann::json& j, Probe& p) {
  p.step = j.value("step", 1.0f);
}
// Writes the same key that from_json reads. The update count is run-time state and stays out.
void to_json(nlohmann::json& j, const Probe& p) {
  j = nlohmann::json{{"step", p.step}};
}

constexpr const char* kController = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Calls", "type": "Float"},
                 {"name": "Layer", "type": "Int"}, {"name": "InRun", "type": "Bool"},
                 {"name": "Updates", "type": "Float"}],
  "layers": [
    {"name": "Base", "states": [{"name": "Idle", "clip": {"length": 1, "loop": true},
                                 "transitions": [{"to": "Run", "conditions": [{"parameter": "Go"}]}]},
                                {"name": "Run", "clip": {"name": "Run_Fast", "length": 1},
                                 "behaviours": [{"type": "Probe", "step": 2}]}]},
    {"name": "Upper", "weight": 0.25, "states": [{"name": "Empty"}]}]})";

struct StateBehavioursTest : ::testing::Test {
  // The world is a member, so it is already built when this body runs and registers the type.
  StateBehavioursTest() { StateBehaviourTypes::For(world).Register<Probe>("Probe"); }
  scene::World world;
  float Calls(const Animator& a) const { return a.GetFloat(StringToHash("Calls")); }
};

TEST_F(StateBehavioursTest, EnteredOnceThenUpdatedWhilePlayingWithOwnInstances) {
  auto controller = ReadController(world, nlohmann::json::parse(kController), "t.controller.json");
  auto a = scene::GameObject::Create(world, "A")->AddComponent<Animator>();
  auto b = scene::GameObject::Create(world, "B")->AddComponent<Animator>();
  // Both animators get the same controller object, which has to outlive them as they are handed a
  // plain pointer.
  a->SetController(controller.get());
  b->SetController(controller.get());
  a->Update(0.1f);
  EXPECT_EQ(Calls(*a), 0.0f);  // Idle carries no behaviour
  a->SetTrigger("Go");
  a->Update(0.1f);  // the transition happens; Run is entered in the same update
  // Exactly 2 means one enter with step 2 and no update call yet: the frame that enters a state
  // does not also update it.
  EXPECT_EQ(Calls(*a), 2.0f);
  EXPECT_TRUE(a->GetBool(StringToHash("InRun")));
  EXPECT_EQ(a->GetInteger(StringToHash("Layer")), 0);
  a->Update(0.1f);
  a->Update(0.1f);
  // Two more frames add 2 * 100 to the 2 from entering.
  EXPECT_EQ(Calls(*a), 202.0f);
  a->Play("Run");  // a new visit enters again
  // A zero-length update is enough to deliver the enter, which adds 2 to 202, and again no update
  // call comes with it.
  a->Update(0.0f);
  EXPECT_EQ(Calls(*a), 204.0f);
  a->Update(0.1f);
  // Two updates from the first visit and one from this one: entering again keeps the instance and
  // its count.
  EXPECT_EQ(a->GetFloat(StringToHash("Updates")), 3.0f);

  b->Play("Run");
  b->Update(0.0f);
  b->Update(0.1f);
  EXPECT_EQ(b->GetFloat(StringToHash("Updates")), 1.0f);  // b's probe is its own
}

TEST_F(StateBehavioursTest, LayerWeightsClipNamesAndParameters) {
  auto controller = ReadController(world, nlohmann::json::parse(kController), "t.controller.json");
  auto a = scene::GameObject::Create(world, "A")->AddComponent<Animator>();
  a->SetController(controller.get());
  EXPECT_EQ(a->LayerCount(), 2);
  // The Base layer gives no weight in the JSON and reads as 1.
  EXPECT_EQ(a->GetLayerWeight(0), 1.0f);
  EXPECT_EQ(a->GetLayerWeight(1), 0.25f);
  a->SetLayerWeight(1, 0.75f);
  EXPECT_EQ(a->GetLayerWeight(1), 0.75f);
  // An index past the last layer reads as 0 and does not fail.
  EXPECT_EQ(a->GetLayerWeight(5), 0.0f);

  ASSERT_EQ(a->GetCurrentAnimatorClipInfo(0).size(), 1u);
  EXPECT_EQ(a->GetCurrentAnimatorClipInfo(0)[0].clipName, "Idle");  // an inline clip is its state's
  a->Play("Run");
  // The new state's clip is visible straight after Play, with no Update between.
  EXPECT_EQ(a->GetCurrentAnimatorClipInfo(0)[0].clipName, "Run_Fast");
  EXPECT_TRUE(a->GetCurrentAnimatorClipInfo(1).empty());  // an empty state plays no clip

  ASSERT_EQ(a->Parameters().size(), 5u);
  // Parameters keep the order of the JSON array, where "Layer" is the third entry.
  EXPECT_EQ(a->Parameters()[2].name, "Layer");
  EXPECT_EQ(a->Parameters()[2].type, ParameterType::Int);
}

TEST_F(StateBehavioursTest, UnknownTypesAndBadFieldsNameTheFile) {
  // A behaviour as JSON text, and a fragment the error has to contain: the unknown type, the
  // wrongly typed field, the unknown field, or the missing "type" key.
  struct Case {
    const char* behaviour;
    const char* says;
  } cases[] = {{R"({"type": "Nope"})", "unknown state behaviour type 'Nope'"},
               {R"({"type": "Probe", "step": "two"})", "step"},
               {R"({"type": "Probe", "stride": 2})", "stride"},
               {R"({"step": 2})", "\"type\""}};
  for (const Case& c : cases) {
    // Wraps the fragment in the smallest controller that can hold it, one layer with one state.
    const auto j = nlohmann::json::parse(std::string(R"({"layers": [{"states": [{"name": "S",
        "behaviours": [)") + c.behaviour +
                                         "]}]}]}");
    try {
      ReadController(world, j, "Bad.controller.json");
      ADD_FAILURE() << c.behaviour;
    } catch (const std::runtime_error& e) {
      // nlohmann's own exceptions do not derive from std::runtime_error, so a raw one would miss
      // this handler and fail the test. The wrong type in "step" therefore has to arrive as an
      // error that also names the file.
      const std::string what = e.what();
      EXPECT_NE(what.find("Bad.controller.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace engine::anim
