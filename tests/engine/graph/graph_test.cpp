/*
 * Builds behaviour graphs from JSON and checks the order in which their tasks run, what they
 * return and how errors are reported. Most tests go through a fixture that registers a Probe task
 * and two operations, all of which write to one event list; each Tick is then compared with the
 * events it added. The last test runs a graph from a file through GraphOwner, driven by world
 * ticks, and so sets up its own world.
 */
#include "engine/graph/graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graph/graph_owner.h"
#include "engine/graph/graph_task.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/serial_error.h"
#include "tests/scratch_dir.h"

namespace {

using engine::graph::ActionTask;
using engine::graph::Graph;
using engine::graph::GraphContext;
using engine::graph::GraphTypes;
using engine::graph::OperationResult;
using engine::graph::Param;
using engine::graph::ParamBinder;
using engine::graph::Status;
using engine::scene::GameObject;
using engine::scene::Ref;
using engine::scene::World;
using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

// Probes are created by the graph from their registered type, so they reach the running test's
// list through this pointer. The fixture sets it and clears it again; a Probe must not run while
// it is null.
std::vector<std::string>* gEvents = nullptr;

// Records its calls as "<name>.<call>"; ends after `Frames` updates; throws when `Throw`.
class Probe final : public ActionTask {
 public:
  Param<std::string> Name;
  Param<int> Frames{0};
  Param<bool> Throw{false};
  // The names given here are the keys accepted under "params"; any other key is a load error.
  void DeclareParams(ParamBinder& b) override {
    b.Add("Name", Name).Add("Frames", Frames).Add("Throw", Throw);
  }
  // This text appears in brackets after the node's path when a task's exception is logged.
  std::string Info() const override { return "Probe " + Name.Text(); }

 protected:
  void OnExecute() override {
    // Noted before the throw, so a failing probe still leaves its "execute" in the list.
    Note("execute");
    if (Throw.Get()) throw std::runtime_error("probe failed");
    updates_ = 0;
    // With Frames at 0 the probe ends inside OnExecute and gets no update: its events are
    // "execute" and "stop".
    if (Frames.Get() == 0) EndAction();
  }
  void OnUpdate() override {
    Note("update");
    if (++updates_ >= Frames.Get()) EndAction();
  }
  // Called however the action ends: by EndAction, by an exception, or because its state is left
  // while it still runs.
  void OnStop() override { Note("stop"); }

 private:
  // Name is read at each call, so a probe bound to a variable reports the value the variable has
  // at that moment.
  void Note(const std::string& what) { gEvents->push_back(Name.Get() + "." + what); }
  int updates_ = 0;
};

class GraphTest : public ::testing::Test {
 protected:
  GraphTest() {
    gEvents = &events;
    auto& types = GraphTypes::For(world);
    types.RegisterTask<Probe>("Probe");
    // Reads the fixture's flag anew at each call, so a test can flip it between ticks.
    types.RegisterOperation("Flag", [this](GraphContext&, const engine::graph::Args&) {
      return OperationResult{flag, {}};
    });
    types.RegisterOperation("Mark", [this](GraphContext&, const engine::graph::Args& a) {
      const std::string what = engine::graph::Arg<std::string>(a, "What");
      events.push_back("mark " + what);
      // The second member is the undo step, which runs when the scope is undone. It holds its own
      // copy of what, because the argument is gone by then.
      return OperationResult{what, [this, what] { events.push_back("unmark " + what); }};
    });
  }
  ~GraphTest() override { gEvents = nullptr; }

  // Uses the fixture's context, so a test can read the graph's variables there afterwards.
  std::unique_ptr<Graph> Build(const std::string& text) {
    return Graph::Build(json::parse(text), context, GraphTypes::For(world));
  }
  // The load error's JSON path and problem, or "" when it loads.
  std::string LoadError(const std::string& text) {
    // A context of its own per load keeps variables declared by one document from making a name
    // valid in the next.
    GraphContext fresh(world, *owner, "g.graph.json");
    try {
      Graph::Build(json::parse(text), fresh, GraphTypes::For(world));
    } catch (const engine::serial::SerialError& e) {
      EXPECT_EQ(e.File(), "g.graph.json");
      return e.Path() + ": " + e.Problem();
    }
    return "";
  }

  World world;
  // The order of these members matters: owner is created in world, and context is constructed from
  // both.
  Ref<GameObject> owner = GameObject::Create(world, "Owner");
  GraphContext context{world, *owner, "test.graph.json"};
  std::vector<std::string> events;
  bool flag = false;
};

TEST_F(GraphTest, StatesRunActionsInOrderAndFollowTransitions) {
  auto graph = Build(R"({"stateMachine": {"start": "A", "states": [
      {"name": "A", "actions": [{"task": "Probe", "params": {"Name": "a1", "Frames": 1}},
                                {"task": "Probe", "params": {"Name": "a2"}}],
       "transitions": [{"to": "B", "onFinish": true}]},
      {"name": "B", "actions": [{"task": "Probe", "params": {"Name": "b", "Frames": 5}}],
       "transitions": [{"end": true, "conditions": [{"task": "CallCondition",
                                                     "params": {"Operation": "Flag"}}]}]}]}})");
  // One tick runs through the whole list: a1 needs a single update, and a2 starts and ends in the
  // same tick. B does not start until the next one.
  EXPECT_EQ(graph->Tick(), Status::Running);  // a1 executes and updates once: ends
  EXPECT_EQ(events, (std::vector<std::string>{"a1.execute", "a1.update", "a1.stop", "a2.execute",
                                              "a2.stop"}));
  events.clear();
  EXPECT_EQ(graph->Tick(), Status::Running);
  EXPECT_EQ(events, (std::vector<std::string>{"b.execute", "b.update"}));
  events.clear();
  flag = true;  // leaving B stops its running action
  // There is no "b.update" in this tick, so the transition's condition is tested before the
  // running action is updated.
  EXPECT_EQ(graph->Tick(), Status::Success);
  EXPECT_EQ(events, (std::vector<std::string>{"b.stop"}));
}

TEST_F(GraphTest, ParallelActionsAndTreesComposeAsDeclared) {
  auto graph = Build(R"({"stateMachine": {"states": [
      {"name": "P", "parallel": true,
       "actions": [{"task": "Probe", "params": {"Name": "x", "Frames": 1}},
                   {"task": "Probe", "params": {"Name": "y", "Frames": 2}}],
       "transitions": [{"to": "T", "onFinish": true}]},
      {"name": "T", "tree": {"selector": [
          {"sequence": [{"task": "CallCondition", "params": {"Operation": "Flag"}},
                        {"task": "Probe", "params": {"Name": "never"}}]},
          {"inverter": {"task": "Probe", "params": {"Name": "boom", "Throw": true}}}]},
       "transitions": [{"end": true, "onFinish": true}]}]}})");
  engine::scene::SetLogEcho(false);
  graph->Tick();
  graph->Tick();
  // x ends in the first tick and y in the second, which finishes P. In the third, flag is false,
  // so the sequence fails before "never"; boom throws and fails, the inverter turns that into
  // success, and T ends the graph.
  EXPECT_EQ(graph->Tick(), Status::Success);
  engine::scene::SetLogEcho(true);
  EXPECT_EQ(events,
            (std::vector<std::string>{"x.execute", "x.update", "x.stop", "y.execute", "y.update",
                                      "y.update", "y.stop", "boom.execute", "boom.stop"}));
}

TEST_F(GraphTest, ATaskExceptionIsLoggedWithItsNodeAndFailsThatNode) {
  std::vector<std::string> logged;
  // The handler writes to logged, which is declared first and so outlives sub.
  auto sub = engine::scene::SubscribeLog([&](const engine::scene::LogMessage& m) {
    if (m.type == engine::scene::LogType::Exception)
      logged.push_back(m.stackTrace + " " + m.message);
  });
  engine::scene::SetLogEcho(false);
  auto graph =
      Build(R"({"tree": {"sequence": [{"task": "Probe", "params": {"Name": "t", "Throw": true}},
                                               {"task": "Probe", "params": {"Name": "after"}}]}})");
  // The sequence stops at its failing child, so "after" is never executed.
  EXPECT_EQ(graph->Tick(), Status::Failure);
  engine::scene::SetLogEcho(true);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("test.graph.json: /tree/sequence/0 (Probe t)"), std::string::npos);
  EXPECT_NE(logged[0].find("probe failed"), std::string::npos);
  EXPECT_EQ(std::count(events.begin(), events.end(), "after.execute"), 0);
}

TEST_F(GraphTest, VariablesFeedParametersAndWrittenResultsSetThem) {
  auto graph = Build(R"({"variables": {"who": {"type": "string", "value": "w"},
                                      "got": {"type": "string"}},
      "tree": {"sequence": [
          {"task": "Call", "params": {"Operation": "Mark", "Args": {"What": {"var": "who"}},
                                      "SaveAs": {"var": "got"}, "Scope": "s"}},
          {"task": "SetVariable", "params": {"Set": {"who": "v"}}},
          {"task": "Probe", "params": {"Name": {"var": "who"}}},
          {"task": "Undo", "params": {"Scope": "s"}}]}})");
  EXPECT_EQ(graph->Tick(), Status::Success);
  EXPECT_EQ(std::get<std::string>(context.Vars().Get("got")), "w");
  // The undo gives "unmark w" although who is "v" by then, because the operation captured its
  // argument when it ran. The probe reads who after SetVariable and so reports as v.
  EXPECT_EQ(events, (std::vector<std::string>{"mark w", "v.execute", "v.stop", "unmark w"}));
}

TEST_F(GraphTest, WaitCountsScaledOrUnscaledTime) {
  auto graph = Build(R"({"tree": {"parallel": [
      {"task": "Wait", "params": {"Seconds": 0.1}},
      {"task": "Wait", "params": {"Seconds": 0.1, "Unscaled": true}}]}})");
  // At scale 0 the 12 frames give 0.2 s of unscaled time and no scaled time. The unscaled wait of
  // 0.1 s is over, but the parallel node runs on until both have ended.
  world.GetTime().SetTimeScale(0.0f);
  for (int i = 0; i < 12; ++i) {
    world.Tick(kFrame);
    graph->Tick();
  }
  EXPECT_EQ(graph->Tick(), Status::Running);  // the scaled wait sees no time pass
  world.GetTime().SetTimeScale(1.0f);
  // Seven frames are about 0.117 s, which takes the scaled wait past its 0.1 s.
  for (int i = 0; i < 7; ++i) {
    world.Tick(kFrame);
    graph->Tick();
  }
  EXPECT_EQ(graph->Tick(), Status::Success);
}

TEST_F(GraphTest, LoadErrorsNameTheJsonPath) {
  // Each pair is a document and its expected "path: problem" text. List entries appear in the path
  // by index, as in /states/0/transitions/0. An unknown operation is found while the task is set
  // up, so its path stops at the node instead of the parameter.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"tree": {"task": "Nope"}})", "/tree/task: unknown task \"Nope\""},
      {R"({"stateMachine": {"states": [{"name": "A", "transitions": [{"to": "B", "onFinish": true}]}]}})",
       "/stateMachine/states/0/transitions/0/to: unknown state \"B\""},
      {R"({"tree": {"task": "Probe", "params": {"Frames": "two"}}})",
       "/tree/params/Frames: expected a int or {\"var\": name}, got \"two\""},
      {R"({"tree": {"task": "Probe", "params": {"Name": {"var": "x"}}}})",
       "/tree/params/Name: undeclared variable 'x'"},
      {R"({"tree": {"task": "Probe", "params": {"Size": 1}}})",
       "/tree/params/Size: unknown parameter 'Size'"},
      {R"({"tree": {"task": "Call", "params": {"Operation": "Nope"}}})",
       "/tree: set-up failed: unknown operation \"Nope\""},
      {R"({"stateMachine": {"states": [{"name": "A", "transitions": [{"end": true, "conditions": [
           {"task": "Probe"}]}]}]}})",
       "/stateMachine/states/0/transitions/0/conditions/0/task: \"Probe\" is not a condition"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(LoadError(text), expected) << text;
}

TEST(GraphOwner, RunsWhileEnabledAndStopUndoesAndDestroysWhatTheGraphOwns) {
  const tarnwell::tests::ScratchDir root{"graph_owner"};
  std::filesystem::create_directories(root / "resources");
  // "owned" makes stopping the graph destroy the object in made. The 10 s wait keeps the graph
  // running while the test looks at it.
  std::ofstream(root / "resources" / "g.graph.json") << R"({
      "variables": {"made": {"type": "object", "owned": true}},
      "tree": {"sequence": [
          {"task": "Call", "params": {"Operation": "Make", "Args": {}, "SaveAs": {"var": "made"}}},
          {"task": "Call", "params": {"Operation": "Hold", "Scope": "h"}},
          {"task": "Wait", "params": {"Seconds": 10}}]}})";
  std::ofstream(root / "resources" / "bad.graph.json") << R"({"tree": {"task": "Nope"}})";
  engine::scene::WorldOptions options;
  options.assetsRoot = root;
  World world(options);
  engine::graph::InstallGraphLoader(world);
  int held = 0;
  Ref<GameObject> made;
  auto& types = GraphTypes::For(world);
  types.RegisterOperation("Make", [&](GraphContext& ctx, const engine::graph::Args&) {
    made = GameObject::Create(ctx.World(), "Made");
    return OperationResult{made, {}};
  });
  types.RegisterOperation("Hold", [&](GraphContext&, const engine::graph::Args&) {
    ++held;
    return OperationResult{false, [&] { --held; }};
  });
  auto go = GameObject::Create(world, "Owner");
  // Kept inactive so that _graph can be set first: the graph is loaded when the object becomes
  // active.
  go->SetActive(false);
  auto owner = go->AddComponent<engine::graph::GraphOwner>();
  owner->_graph = "g";
  go->SetActive(true);
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_TRUE(owner->IsRunning());
  EXPECT_EQ(held, 1);
  EXPECT_TRUE(made);
  owner->SetEnabled(false);
  world.Tick(kFrame);
  // Disabling the owner ran Hold's undo, which took the count back to 0, and the owned object is
  // gone as well.
  EXPECT_EQ(held, 0);
  EXPECT_FALSE(made);

  engine::scene::SetLogEcho(false);
  auto badGo = GameObject::Create(world, "Bad");
  badGo->SetActive(false);
  auto bad = badGo->AddComponent<engine::graph::GraphOwner>();
  bad->_graph = "bad";
  badGo->SetActive(true);
  // Echo can come back on at once, since the load has already failed inside SetActive; the checks
  // below need no tick.
  engine::scene::SetLogEcho(true);
  EXPECT_TRUE(bad->LoadFailed());
  EXPECT_FALSE(bad->IsRunning());
}

}  // namespace
