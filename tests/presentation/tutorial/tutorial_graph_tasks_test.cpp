/*
 * Runs graphs of a single tutorial task and checks the status each tick returns and what the task
 * leaves behind. The fixture registers the task types for its world; a test then builds a graph
 * from JSON text and ticks it by hand, so no frame loop is involved. The completion tasks work on
 * the player record kept in the store. The element tasks look for an ElementManager in the service
 * locator, which a test adds itself when it needs one.
 */
#include "presentation/tutorial/tutorial_graph_tasks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graph/graph.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "presentation/tutorial/element_manager.h"
#include "presentation/tutorial/elements.h"
#include "presentation/tutorial/tutorials_data.h"
#include "presentation/ui/widgets/start_game_panel.h"
#include "tests/gameplay/items/items_fixture.h"

namespace tarnwell::tutorial {
namespace {

using engine::graph::Graph;
using engine::graph::GraphContext;
using engine::graph::GraphTypes;
using engine::graph::Status;
using engine::scene::GameObject;

class FakeElement final : public IElement {
 public:
  explicit FakeElement(std::string id) : id_(std::move(id)) {}
  const std::string& Id() const override { return id_; }

 private:
  std::string id_;
};

class TutorialGraphTasks : public tarnwell::testing::PlayerDataFixture {
 protected:
  void SetUp() override {
    PlayerDataFixture::SetUp();
    // Build looks task names up in this world's types, so they have to be registered before the
    // first graph is built.
    RegisterTutorialGraphTasks(GraphTypes::For(world));
  }
  // Wraps the bare task object as the value of "tree", so a test writes just the task and its
  // params.
  std::unique_ptr<Graph> Build(const std::string& tree) {
    return Graph::Build(nlohmann::json::parse(R"({"tree": )" + tree + "}"), context,
                        GraphTypes::For(world));
  }
  static TutorialsData& Data() {
    return core::data::PlayerDataProvider::Instance().GetPlayerDataByType<TutorialsData>();
  }
  // The local pointer ends on return, so the reference is good only while the locator keeps the
  // manager.
  ElementManager& AddManager() {
    auto m = std::make_shared<ElementManager>();
    core::ServiceLocator::Reg(m);
    return *m;
  }

  // Declared in the order they are needed: the owner is created in the world, and the context
  // takes both.
  engine::scene::World world;
  engine::scene::Ref<GameObject> owner = GameObject::Create(world, "Owner");
  GraphContext context{world, *owner, "tasks.graph.json"};
};

TEST_F(TutorialGraphTasks, CompletionIsCheckedAndMarkedInTheSavedRecordOnce) {
  auto check = Build(R"({"task": "IsTutorialCompleted", "params": {"TutorialId": "T"}})");
  EXPECT_EQ(check->Tick(), Status::Failure);
  const std::string markT = R"({"task": "MarkTutorialCompleted", "params": {"TutorialId": "T"}})";
  EXPECT_EQ(Build(markT)->Tick(), Status::Success);
  EXPECT_NE(store_->GetString("PlayerData_TutorialsData").find("\"T\""), std::string::npos);
  // Marker text: a second save would overwrite it.
  store_->SetString("PlayerData_TutorialsData", "untouched");
  EXPECT_EQ(Build(markT)->Tick(), Status::Success);  // already there: not saved again
  EXPECT_EQ(store_->GetString("PlayerData_TutorialsData"), "untouched");
  // The store holds no record at this point, so Success comes from the list in memory.
  EXPECT_EQ(Build(R"({"task": "IsTutorialCompleted", "params": {"TutorialId": "T"}})")->Tick(),
            Status::Success);
}

TEST_F(TutorialGraphTasks, WaitingForAnElementEndsTheFrameTheRegistryHasIt) {
  // The pattern may match any part of an id: "Start" is found inside "UI/StartPanel".
  auto wait = Build(R"({"task": "WaitForElementAction", "params": {"Regexp": "Start"}})");
  EXPECT_EQ(wait->Tick(), Status::Running);  // no registry yet
  auto& manager = AddManager();
  FakeElement start("UI/StartPanel");
  manager.RegisterElement(start);
  EXPECT_EQ(wait->Tick(), Status::Success);  // the frame it is found
  EXPECT_EQ(manager.GroupCount(), 0u);       // the group went with the task's end

  // Anchored to a whole id that is not registered, so the task keeps its group until Stop ends it.
  auto later = Build(R"({"task": "WaitForElementAction", "params": {"Regexp": "^Gameplay$"}})");
  EXPECT_EQ(later->Tick(), Status::Running);
  EXPECT_EQ(manager.GroupCount(), 1u);
  later->Stop();
  EXPECT_EQ(manager.GroupCount(), 0u);
}

TEST_F(TutorialGraphTasks, StartingTheGameNeedsAGenericElementOnTheStartPanel) {
  auto& manager = AddManager();
  FakeElement plain("Plain");
  manager.RegisterElement(plain);
  int starts = 0;
  auto withPanel = GameObject::Create(world, "Panel");
  auto panel = withPanel->AddComponent<ui::StartGamePanel>();
  panel->StartButtonClicked.Subscribe([&] { ++starts; });
  auto generic = withPanel->AddComponent<GenericElement>();
  generic->_id = "StartPanel";
  manager.RegisterElement(*generic);
  auto bare = GameObject::Create(world, "Bare")->AddComponent<GenericElement>();
  bare->_id = "Bare";
  manager.RegisterElement(*bare);
  // The counter is not reset between rounds, so the expected numbers are running totals and the
  // one id that starts the game comes last. Plain is no GenericElement, Bare has no StartGamePanel
  // on its object and Missing was not registered, yet the task succeeds for each.
  for (const auto& [id, expected] :
       {std::pair{"Plain", 0}, {"Bare", 0}, {"Missing", 0}, {"StartPanel", 1}}) {
    auto g = Build(
        std::string(R"({"task": "StartGameHackAction", "params": {"StartPanelElementId": ")") + id +
        "\"}}");
    EXPECT_EQ(g->Tick(), Status::Success) << id;
    EXPECT_EQ(starts, expected) << id;
  }
  manager.UnregisterElement(*generic);
  manager.UnregisterElement(*bare);
}

TEST_F(TutorialGraphTasks, AnUnknownInputActionWaitsForEver) {
  auto g = Build(R"({"task": "WaitForInputAction", "params": {"ActionName": "Nope"}})");
  // The task keeps Running instead of failing, so a graph with a wrong name stops at this step.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g->Tick(), Status::Running);
}

}  // namespace
}  // namespace tarnwell::tutorial
