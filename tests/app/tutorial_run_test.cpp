/*
 * Plays the first tutorial in the running city level and checks what it highlights, locks, reports
 * and saves. The tests advance the game with Until and Step, find the lit element through Lit, and
 * answer it with Press or a scripted gamepad stick. ExpectNothingHeld is the shared end check,
 * used both after a full run and after a graph destroyed halfway. The last test leaves the shipped
 * tutorial aside and ticks a small graph built from JSON, to see how a failing action is logged.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/data/player_data_provider.h"
#include "engine/graph/graph.h"
#include "engine/graph/graph_owner.h"
#include "engine/graph/graph_task.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/sdk/attribution_recorder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tutorial/element_highlighter.h"
#include "presentation/tutorial/element_manager.h"
#include "presentation/tutorial/elements.h"
#include "presentation/tutorial/tutorial_controller.h"
#include "presentation/tutorial/tutorials_data.h"
#include "tests/app/shipped_game.h"

namespace tarnwell::app {
namespace {

using engine::input::InputSource;
using engine::scene::Ref;

// Filter for TutorialSteps: a "step_id" value outside this set is dropped, so other funnel steps
// sent during the run do not disturb the comparison. A new tutorial step has to be added here
// before the test can see it.
const std::set<std::string> kSteps = {"01_01_tutorial_attempt_start", "01_02_click_tap_to_start",
                                      "01_03_player_start_move"};

// The shipped first tutorial in the city level, with the real controller, elements, analytics
// and saved record, played through the scripted pointer and keyboard.
class TutorialRun : public testing::ShippedGame {
 protected:
  TutorialRun() : ShippedGame("tutorial_run") {}

  // The reference is empty while no highlighter exists, so the tests use its truth value as
  // "something is lit".
  Ref<tutorial::ElementHighlighter> Lit() {
    return world_->FindObjectOfType<tutorial::ElementHighlighter>();
  }
  // Keeps the recorder's order and any repeats, so a step sent twice or out of turn fails the
  // comparison with the expected list.
  static std::vector<std::string> TutorialSteps() {
    std::vector<std::string> steps;
    for (const auto& e : engine::sdk::AttributionRecorder::Default().TrackedEvents()) {
      for (const auto& [key, value] : e.CallbackParameters()) {
        if (key == "step_id" && kSteps.count(value)) steps.push_back(value);
      }
    }
    return steps;
  }
  // Every lockable element at 0 and none lifted: what the tutorial leaves.
  void ExpectNothingHeld() {
    auto* manager = core::ServiceLocator::Get<tutorial::ElementManager>();
    for (const char* id :
         {"GamePlay/StartButton", "GamePlay/UpgradeHealth", "GamePlay/SettingsButton"}) {
      auto* element = manager->FindElement(id);
      // A fatal assertion in a helper returns from the helper alone; the calling test goes on
      // after it.
      ASSERT_NE(element, nullptr) << id;
      EXPECT_FALSE(dynamic_cast<tutorial::ILockable*>(element)->IsLocked()) << id;
    }
    EXPECT_EQ(dynamic_cast<tutorial::GenericElement*>(manager->FindElement("GamePlay/StartButton"))
                  ->LockCount(),
              0);
    EXPECT_FALSE(Lit());
    // The count belongs to the class, not to one highlighter, so a reference that was never given
    // back shows here even when Lit finds nothing.
    EXPECT_EQ(tutorial::HighlighterFadeScreen::RefCount(), 0);
    EXPECT_FALSE(world_->Find("TapToStartHint"));
    EXPECT_FALSE(world_->Find("MoveHint"));
  }
  static tutorial::TutorialsData& Data() {
    return core::data::PlayerDataProvider::Instance()
        .GetPlayerDataByType<tutorial::TutorialsData>();
  }
};

TEST_F(TutorialRun, TheFirstTutorialPlaysThroughItsStepsAndIsSaved) {
  // Cleared after the fixture is set up, so the expected steps must all be sent from this point
  // on.
  engine::sdk::AttributionRecorder::Default().Reset();
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Lit()); }, 5.0f)) << "nothing was highlighted";
  auto* manager = core::ServiceLocator::Get<tutorial::ElementManager>();
  auto* upgrade =
      dynamic_cast<tutorial::ILockable*>(manager->FindElement("GamePlay/UpgradeHealth"));
  ASSERT_NE(upgrade, nullptr);
  EXPECT_TRUE(upgrade->IsLocked());
  EXPECT_EQ(Lit()->GetGameObject().Name(), "TapToStart");
  EXPECT_TRUE(world_->Find("TapToStartHint"));
  Press(Lit()->GetGameObject());
  ASSERT_TRUE(Until([&] { return static_cast<bool>(world_->Find("MoveHint")); }, 3.0f));
  // The first step has to clear its own highlight and hint by the time the second hint is up.
  EXPECT_FALSE(Lit());
  EXPECT_FALSE(world_->Find("TapToStartHint"));
  auto& input = engine::input::InputSystem::Default();
  // The stick is held fully forward until the record reports completion, then put back to the
  // centre below.
  input.SetValue(engine::input::paths::kGamepadLeftStick, glm::vec2(0, 1), InputSource::Scripted);
  ASSERT_TRUE(Until([&] { return Data().IsCompleted("FirstTutorial"); }, 3.0f));
  input.SetValue(engine::input::paths::kGamepadLeftStick, glm::vec2(0, 0), InputSource::Scripted);
  Step();
  EXPECT_EQ(TutorialSteps(),
            (std::vector<std::string>{"01_01_tutorial_attempt_start", "01_02_click_tap_to_start",
                                      "01_03_player_start_move"}));
  ExpectNothingHeld();
  // Saved through the real store.
  EXPECT_NE(engine::scene::SettingsStore::Main()
                .GetString("PlayerData_TutorialsData")
                .find("FirstTutorial"),
            std::string::npos);
}

TEST_F(TutorialRun, AGraphStoppedHalfwayLeavesNothingLockedLiftedOrSpawned) {
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Lit()); }, 5.0f));
  Step();
  auto owner = world_->FindObjectOfType<engine::graph::GraphOwner>();
  ASSERT_TRUE(owner);
  // Destroys the whole game object that carries the graph while the first element is still lit, so
  // the graph's own clean-up has to undo the lock and the highlight. A few frames follow before
  // the check, to let the destruction take effect.
  engine::scene::Object::Destroy(Ref<engine::scene::Object>(&owner->GetGameObject()));
  for (int i = 0; i < 3; ++i) Step();
  ExpectNothingHeld();
  // Stopping does not count as completing: the tutorial must stay open in the saved record.
  EXPECT_FALSE(Data().IsCompleted("FirstTutorial"));
}

// The graph is a sequence of an action that fails and a log task behind it, built directly from
// JSON with the world's own task types.
TEST_F(TutorialRun, AFunnelStepTheTableLacksIsLoggedWithItsNodeAndEndsTheAction) {
  std::vector<std::string> logged;
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Exception)
      logged.push_back(m.stackTrace + ": " + m.message);
  });
  auto holder = engine::scene::GameObject::Create(*world_, "Holder");
  // The name given here is the prefix expected in the logged node path, "steps.graph.json:
  // /tree/sequence/0", where 0 is the action's index in the sequence.
  engine::graph::GraphContext context(*world_, *holder, "steps.graph.json");
  auto graph = engine::graph::Graph::Build(nlohmann::json::parse(R"({"tree": {"sequence": [
          {"task": "FunnelStepAction", "params": {"StepName": "no_such_step"}},
          {"task": "Log", "params": {"Message": "after"}}]}})"),
                                           context, engine::graph::GraphTypes::For(*world_));
  // One tick is enough: the first task fails and ends the sequence with it. The listener keeps
  // exceptions only, so a message from the second task would not be counted below.
  EXPECT_EQ(graph->Tick(), engine::graph::Status::Failure);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("steps.graph.json: /tree/sequence/0 (Send funnel step no_such_step)"),
            std::string::npos)
      << logged[0];
  EXPECT_NE(logged[0].find("no_such_step"), std::string::npos);
}

}  // namespace
}  // namespace tarnwell::app
