/*
 * Turns a graph's JSON into a tree of nodes and runs that tree one frame at a time. Build declares
 * the variables first, then Builder walks the JSON recursively, wrapping each task in a node that
 * carries its JSON path for messages. Ticks pass down from the root; composites and machines
 * remember their place between ticks, so a rerun needs Reset. Nodes keep a reference to the
 * GraphContext, which must outlive the graph. Builder reports problems by throwing, while a
 * std::exception from a running task is logged and becomes a failure or a false condition.
 */
#include "engine/graph/graph.h"

#include <algorithm>
#include <vector>

#include "engine/graph/graph_task.h"
#include "engine/scene/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/serial/config_asset.h"
#include "engine/serial/serial_error.h"

namespace engine::graph {
namespace {

using nlohmann::json;

// Runs `call`; an exception is logged with the node's path and the task's text and fails it.
template <class F>
bool Guarded(const GraphContext& ctx, const Node& node, const Task& task, F&& call) {
  // Exceptions not derived from std::exception pass through to the caller.
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    scene::LogException(e, ctx.File() + ": " + node.Path() + " (" + task.Info() + ")");
    return false;
  }
}

class ActionNode final : public Node {
 public:
  ActionNode(std::string path, std::unique_ptr<ActionTask> task, GraphContext& ctx)
      : Node(std::move(path)), task_(std::move(task)), ctx_(ctx) {}

  // An idle task is executed and, if still running, updated in the same tick, so an action that
  // ends in Execute costs no extra frame. A finished task is not idle, so further ticks repeat its
  // result without running it again until Reset.
  Status Tick() override {
    using S = ActionTask::State;
    if (failed_) return Status::Failure;
    if (task_->GetState() == S::Idle) {
      scene::Log(ctx_.File() + ": " + task_->Info());
      if (!Guarded(ctx_, *this, *task_, [&] { task_->Execute(); })) return Fail();
    }
    if (task_->IsRunning() && !Guarded(ctx_, *this, *task_, [&] { task_->Update(); }))
      return Fail();
    switch (task_->GetState()) {
      case S::Succeeded:
        return Status::Success;
      case S::Failed:
        return Status::Failure;
      default:
        return Status::Running;
    }
  }
  void Stop() override {
    Guarded(ctx_, *this, *task_, [&] { task_->Stop(); });
  }
  void Reset() override {
    Stop();
    task_->Reset();
    failed_ = false;
  }

 private:
  Status Fail() {
    // Stop is guarded too, so a task that throws again while stopping is logged and the node still
    // fails.
    Stop();
    failed_ = true;
    return Status::Failure;
  }
  std::unique_ptr<ActionTask> task_;
  GraphContext& ctx_;
  // Set when Execute or Update threw. The task's own state need not say Failed then, so this flag
  // holds the answer at Failure until Reset.
  bool failed_ = false;
};

class ConditionNode final : public Node {
 public:
  ConditionNode(std::string path, std::unique_ptr<ConditionTask> task, GraphContext& ctx,
                bool invert)
      : Node(std::move(path)), task_(std::move(task)), ctx_(ctx), invert_(invert) {}

  bool Passes() {
    bool result = false;
    // Returns before the inversion: a check that throws counts as not passed even under "not", so
    // an error cannot fire an inverted transition.
    if (!Guarded(ctx_, *this, *task_, [&] { result = task_->Check(); })) return false;
    return result != invert_;
  }
  Status Tick() override { return Passes() ? Status::Success : Status::Failure; }

 private:
  std::unique_ptr<ConditionTask> task_;
  GraphContext& ctx_;
  bool invert_;
};

// Owns the children and the progress shared by its subclasses: Chain uses index_, Parallel uses
// done_. Stop leaves that progress alone; Reset clears it.
class Composite : public Node {
 public:
  using Node::Node;
  std::vector<std::unique_ptr<Node>> children;
  void Stop() override {
    for (auto& c : children) c->Stop();
  }
  void Reset() override {
    for (auto& c : children) c->Reset();
    index_ = 0;
    // Also sizes done_ to the number of children, which is why Builder::Children calls Reset after
    // adding them.
    done_.assign(children.size(), false);
  }

 protected:
  std::size_t index_ = 0;
  std::vector<bool> done_;
};

// Sequence (stop at the first failure) and selector (stop at the first success).
class Chain final : public Composite {
 public:
  Chain(std::string path, Status stopOn) : Composite(std::move(path)), stopOn_(stopOn) {}
  // Goes on through children that finish at once, so three instant actions run in one tick. A
  // running child is resumed next tick through index_, without asking the earlier children again.
  // With no children, a sequence succeeds and a selector fails.
  Status Tick() override {
    while (index_ < children.size()) {
      const Status s = children[index_]->Tick();
      if (s == Status::Running) return s;
      // index_ stays on the child that decided the result.
      if (s == stopOn_) return s;
      ++index_;
    }
    return stopOn_ == Status::Failure ? Status::Success : Status::Failure;
  }

 private:
  Status stopOn_;
};

// Runs every child together; fails as soon as one fails, succeeds when all have.
class Parallel final : public Composite {
 public:
  using Composite::Composite;
  Status Tick() override {
    // done_ must match the children before it is indexed below; a size mismatch starts the record
    // afresh.
    if (done_.size() != children.size()) done_.assign(children.size(), false);
    bool running = false;
    for (std::size_t i = 0; i < children.size(); ++i) {
      // A child that has succeeded is not ticked again while the others catch up.
      if (done_[i]) continue;
      const Status s = children[i]->Tick();
      if (s == Status::Failure) {
        // The siblings may still be running, so they are stopped before the failure is reported.
        // Children after the failed one are not ticked in this frame.
        Stop();
        return s;
      }
      if (s == Status::Success) {
        done_[i] = true;
      } else {
        running = true;
      }
    }
    return running ? Status::Running : Status::Success;
  }
};

class Inverter final : public Node {
 public:
  Inverter(std::string path, std::unique_ptr<Node> child)
      : Node(std::move(path)), child_(std::move(child)) {}
  // Running passes through unchanged. An action whose task threw reports Failure, so it turns into
  // Success here, unlike a throwing check under "not" in a transition.
  Status Tick() override {
    const Status s = child_->Tick();
    if (s == Status::Running) return s;
    return s == Status::Success ? Status::Failure : Status::Success;
  }
  void Stop() override { child_->Stop(); }
  void Reset() override { child_->Reset(); }

 private:
  std::unique_ptr<Node> child_;
};

struct Transition {
  std::vector<std::unique_ptr<ConditionNode>> conditions;
  bool onFinish = false;
  int target = -1;  // -1: the machine ends

  // All conditions must pass, in order, stopping at the first that does not. An empty list passes,
  // which lets a bare "onFinish" transition fire as soon as the state is done.
  bool Passes() const {
    for (const auto& c : conditions) {
      if (!c->Passes()) return false;
    }
    return true;
  }
};

struct State {
  std::string name;
  std::unique_ptr<Node> node;
  std::vector<Transition> transitions;
};

// Runs one state's node at a time. current_ is an index into states, -1 once the machine has
// ended, or kNotStarted before the first tick. The end is reported as Success; a state's own
// failure only marks that state as done.
class StateMachine final : public Node {
 public:
  StateMachine(std::string path, GraphContext& ctx) : Node(std::move(path)), ctx_(ctx) {}
  std::vector<State> states;
  int start = 0;

  Status Tick() override {
    // The start state's condition transitions are checked right after this, so it can be left
    // before its node has run at all.
    if (current_ == kNotStarted) Enter(start);
    if (current_ < 0) return Status::Success;
    // One condition transition a frame; the state entered runs in the same frame.
    for (const auto& t : states[current_].transitions) {
      if (!t.onFinish && t.Passes()) {
        Enter(t.target);
        // The loop still walks the old state's list, so it must end once current_ has changed.
        // Transitions are tried in file order and the first that passes wins.
        break;
      }
    }
    if (current_ < 0) return Status::Success;
    // Success and Failure both finish the state. From then on its node is not ticked, and its
    // onFinish transitions are tried each frame until one passes.
    if (!stateDone_ && states[current_].node->Tick() != Status::Running) stateDone_ = true;
    if (stateDone_) {
      for (const auto& t : states[current_].transitions) {
        if (t.onFinish && t.Passes()) {
          // The state entered here first runs on the next tick, whereas one entered by a condition
          // transition above runs in the current tick.
          Enter(t.target);
          break;
        }
      }
    }
    return current_ < 0 ? Status::Success : Status::Running;
  }
  void Stop() override {
    if (current_ >= 0) states[current_].node->Stop();
  }
  void Reset() override {
    // Must come before current_ changes, because Stop uses it to find the running state.
    Stop();
    current_ = kNotStarted;
  }

 private:
  static constexpr int kNotStarted = -2;
  // Stops the old state before switching, then resets the new one, since it may have run before. A
  // transition from a state to itself therefore restarts it. A negative target ends the machine.
  void Enter(int target) {
    if (current_ >= 0) states[current_].node->Stop();
    current_ = target;
    stateDone_ = false;
    if (current_ < 0) return;
    scene::Log(ctx_.File() + ": state " + states[current_].name);
    states[current_].node->Reset();
  }
  GraphContext& ctx_;
  int current_ = kNotStarted;
  bool stateDone_ = false;
};

// An empty list of actions ends at once.
class Empty final : public Node {
 public:
  using Node::Node;
  Status Tick() override { return Status::Success; }
};

// Recursive reader from JSON to nodes. The path handed down grows with each level, such as
// "/tree/sequence/0", and serves both build errors and the nodes' run-time log lines.
class Builder {
 public:
  Builder(GraphContext& ctx, const GraphTypes& types) : ctx_(ctx), types_(types) {}

  [[noreturn]] void Fail(const std::string& path, const std::string& problem) const {
    throw serial::SerialError(ctx_.File(), path, problem);
  }
  // Returns a reference into j, so j has to outlive its use.
  const json& Member(const json& j, const std::string& path, const char* key) const {
    if (!j.is_object() || !j.contains(key)) Fail(path, std::string("missing \"") + key + "\"");
    return j.at(key);
  }
  // Rejecting unknown keys makes a misspelt optional key an error instead of a silently used
  // default.
  void Keys(const json& j, const std::string& path,
            std::initializer_list<const char*> known) const {
    if (!j.is_object()) Fail(path, "expected an object, got " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) Fail(path + "/" + it.key(), "unknown key \"" + it.key() + "\"");
    }
  }

  void Variables(const json& j, const std::string& path) {
    if (j.is_null()) return;
    if (!j.is_object()) Fail(path, "variables are an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string at = path + "/" + it.key();
      Keys(*it, at, {"type", "value", "owned"});
      VarType type;
      const json& t = Member(*it, at, "type");
      if (!t.is_string() || !ParseVarType(t.get<std::string>(), type))
        Fail(at + "/type", "unknown variable type " + t.dump());
      Value v = DefaultValue(type);
      if (it->contains("value")) v = LiteralOf(it->at("value"), type, at + "/value");
      // Declared before it is marked as owned, and before any task is built, because tasks check
      // their variables during set-up.
      ctx_.Vars().Declare(it.key(), v);
      if (it->value("owned", false)) {
        if (type != VarType::Object) Fail(at + "/owned", "only object variables are owned");
        ctx_.AddOwnedVariable(it.key());
      }
    }
  }

  // A float accepts 3 as well as 3.5, but an int rejects 3.0, which JSON parses as a
  // floating-point number. An object variable accepts only null, so it starts out empty.
  Value LiteralOf(const json& j, VarType type, const std::string& at) const {
    if (type == VarType::Bool && j.is_boolean()) return j.get<bool>();
    if (type == VarType::Int && j.is_number_integer()) return j.get<int>();
    if (type == VarType::Float && j.is_number()) return j.get<float>();
    if (type == VarType::String && j.is_string()) return j.get<std::string>();
    if (type == VarType::Object && j.is_null()) return scene::Ref<scene::GameObject>();
    Fail(at, std::string("expected a ") + VarTypeName(type) + ", got " + j.dump());
  }

  std::unique_ptr<Task> MakeTask(const json& j, const std::string& path) {
    Keys(j, path, {"task", "params"});
    const json& name = Member(j, path, "task");
    if (!name.is_string()) Fail(path + "/task", "a task's name is a string");
    auto task = types_.CreateTask(name.get<std::string>());
    if (!task) Fail(path + "/task", "unknown task \"" + name.get<std::string>() + "\"");
    // Attach comes first because OnInit reaches the variables and the world through Context().
    task->Attach(ctx_);
    static const json none;
    const json& params = j.contains("params") ? j.at("params") : none;
    try {
      ParamBinder binder(ctx_.Vars(), params, path + "/params");
      task->DeclareParams(binder);
      binder.Finish();
    } catch (const serial::SerialError& e) {
      // Thrown again through Fail so that the message names this graph's file.
      Fail(e.Path(), e.Problem());
    }
    try {
      task->OnInit();
    } catch (const serial::SerialError& e) {
      // An error without a path of its own is placed at the task. Other exceptions, such as the
      // invalid_argument from SetVariableAction::OnInit, get the task's path below.
      Fail(e.Path().empty() ? path : e.Path(), e.Problem());
    } catch (const std::exception& e) {
      Fail(path, std::string("set-up failed: ") + e.what());
    }
    return task;
  }

  std::unique_ptr<ConditionNode> Condition(const json& j, const std::string& path) {
    bool invert = false;
    const json* entry = &j;
    std::string at = path;
    if (j.is_object() && j.contains("not")) {
      Keys(j, path, {"not"});
      invert = true;
      entry = &j.at("not");
      at += "/not";
    }
    // MakeTask accepts only "task" and "params", so a "not" inside a "not" is rejected.
    auto task = MakeTask(*entry, at);
    auto* condition = dynamic_cast<ConditionTask*>(task.get());
    if (!condition)
      Fail(at + "/task", "\"" + entry->at("task").get<std::string>() + "\" is not a condition");
    // Ownership is given up only after the cast has succeeded; until then the unique_ptr frees the
    // task if Fail throws.
    task.release();
    return std::make_unique<ConditionNode>(at, std::unique_ptr<ConditionTask>(condition), ctx_,
                                           invert);
  }

  std::unique_ptr<Node> Tree(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "a node is an object, got " + j.dump());
    if (j.contains("task")) {
      auto task = MakeTask(j, path);
      if (auto* action = dynamic_cast<ActionTask*>(task.get())) {
        task.release();
        return std::make_unique<ActionNode>(path, std::unique_ptr<ActionTask>(action), ctx_);
      }
      auto* condition = dynamic_cast<ConditionTask*>(task.release());
      return std::make_unique<ConditionNode>(path, std::unique_ptr<ConditionTask>(condition), ctx_,
                                             false);
    }
    // The single key names the kind of node, so an empty object is rejected as well.
    if (j.size() != 1) Fail(path, "a composite node has exactly one key");
    const std::string kind = j.begin().key();
    const std::string at = path + "/" + kind;
    if (kind == "inverter") return std::make_unique<Inverter>(at, Tree(j.at(kind), at));
    std::unique_ptr<Composite> node;
    if (kind == "sequence") {
      node = std::make_unique<Chain>(at, Status::Failure);
    } else if (kind == "selector") {
      node = std::make_unique<Chain>(at, Status::Success);
    } else if (kind == "parallel") {
      node = std::make_unique<Parallel>(at);
    } else {
      Fail(at, "unknown node \"" + kind + "\"");
    }
    Children(*node, j.at(kind), at);
    return node;
  }

  void Children(Composite& node, const json& list, const std::string& path) {
    if (!list.is_array()) Fail(path, "expected an array of nodes");
    for (std::size_t i = 0; i < list.size(); ++i)
      node.children.push_back(Tree(list[i], path + "/" + std::to_string(i)));
    // Brings index_ and done_ in line with the finished list of children.
    node.Reset();
  }

  // A state with neither actions nor a tree gets an Empty node, which is done on its first tick,
  // so its onFinish transitions are tried in that same frame.
  std::unique_ptr<Node> StateNode(const json& s, const std::string& at) {
    if (s.contains("tree")) {
      if (s.contains("actions")) Fail(at, "a state has actions or a tree, not both");
      return Tree(s.at("tree"), at + "/tree");
    }
    if (!s.contains("actions")) return std::make_unique<Empty>(at);
    std::unique_ptr<Composite> node;
    if (s.value("parallel", false)) {
      node = std::make_unique<Parallel>(at + "/actions");
    } else {
      node = std::make_unique<Chain>(at + "/actions", Status::Failure);
    }
    Children(*node, s.at("actions"), at + "/actions");
    return node;
  }

  // Works in two passes: all names are collected first, so a transition can point to a state
  // further down the list.
  std::unique_ptr<Node> Machine(const json& j, const std::string& path) {
    Keys(j, path, {"start", "states"});
    auto machine = std::make_unique<StateMachine>(path, ctx_);
    const json& states = Member(j, path, "states");
    if (!states.is_array() || states.empty())
      Fail(path + "/states", "a state machine needs states");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string at = path + "/states/" + std::to_string(i);
      const json& name = Member(states[i], at, "name");
      if (!name.is_string()) Fail(at + "/name", "a state's name is a string");
      if (std::find(names.begin(), names.end(), name.get<std::string>()) != names.end())
        Fail(at + "/name", "a second state named \"" + name.get<std::string>() + "\"");
      names.push_back(name.get<std::string>());
    }
    auto indexOf = [&](const json& name, const std::string& at) {
      if (!name.is_string()) Fail(at, "a state's name is a string");
      const auto it = std::find(names.begin(), names.end(), name.get<std::string>());
      if (it == names.end()) Fail(at, "unknown state \"" + name.get<std::string>() + "\"");
      // Valid as an index into machine->states because the second pass adds the states in the
      // order of names.
      return static_cast<int>(it - names.begin());
    };
    machine->start = j.contains("start") ? indexOf(j.at("start"), path + "/start") : 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
      const std::string at = path + "/states/" + std::to_string(i);
      const json& s = states[i];
      Keys(s, at, {"name", "actions", "parallel", "tree", "transitions"});
      State state{names[i], StateNode(s, at), {}};
      const json transitions = s.value("transitions", json::array());
      for (std::size_t k = 0; k < transitions.size(); ++k) {
        const std::string tAt = at + "/transitions/" + std::to_string(k);
        const json& t = transitions[k];
        Keys(t, tAt, {"to", "end", "onFinish", "conditions"});
        Transition tr;
        tr.onFinish = t.value("onFinish", false);
        // With "end" the target keeps its default of -1, which Enter takes as the end of the
        // machine.
        if (t.value("end", false)) {
          if (t.contains("to")) Fail(tAt, "a transition goes to a state or ends, not both");
        } else {
          tr.target = indexOf(Member(t, tAt, "to"), tAt + "/to");
        }
        const json conditions = t.value("conditions", json::array());
        for (std::size_t c = 0; c < conditions.size(); ++c)
          tr.conditions.push_back(
              Condition(conditions[c], tAt + "/conditions/" + std::to_string(c)));
        // Without this check an empty condition list would pass on every tick and the state would
        // be left at once.
        if (!tr.onFinish && tr.conditions.empty())
          Fail(tAt, "a transition needs conditions or \"onFinish\"");
        state.transitions.push_back(std::move(tr));
      }
      machine->states.push_back(std::move(state));
    }
    return machine;
  }

 private:
  GraphContext& ctx_;
  const GraphTypes& types_;
};

}  // namespace

Graph::Graph(std::unique_ptr<Node> root) : root_(std::move(root)) {}
Graph::~Graph() {
  Stop();
}

std::unique_ptr<Graph> Graph::Build(const json& j, GraphContext& context, const GraphTypes& types) {
  Builder b(context, types);
  b.Keys(j, "", {"variables", "stateMachine", "tree"});
  b.Variables(j.contains("variables") ? j.at("variables") : json(), "/variables");
  std::unique_ptr<Node> root;
  // Equal means both or neither is present; exactly one is required.
  if (j.contains("stateMachine") == j.contains("tree"))
    b.Fail("", "a graph has a \"stateMachine\" or a \"tree\"");
  if (j.contains("stateMachine")) {
    root = b.Machine(j.at("stateMachine"), "/stateMachine");
  } else {
    root = b.Tree(j.at("tree"), "/tree");
    root->Reset();
  }
  return std::unique_ptr<Graph>(new Graph(std::move(root)));
}

// The root's final status is returned once, on the tick that ends the graph; after that the root
// is not ticked again.
Status Graph::Tick() {
  if (ended_) return Status::Success;
  const Status s = root_->Tick();
  if (s != Status::Running) ended_ = true;
  return s;
}

void Graph::Stop() {
  if (root_) root_->Stop();
}

// Loading only parses the text. Mistakes in the graph's structure come up later, in Graph::Build,
// for each owner that runs it.
void InstallGraphLoader(scene::World& world) {
  world.GetResources().RegisterLoader<GraphAsset>(
      {".graph.json"},
      [](const scene::Resources::LoadRequest& request) -> scene::Ref<scene::Object> {
        json j = serial::detail::ParseJsonText(serial::detail::ReadTextFile(request.file),
                                               request.file.string());
        auto asset = std::make_unique<GraphAsset>(std::move(j), request.path);
        asset->SetName(request.path);
        return request.world.AdoptAsset(std::move(asset));
      });
}

}  // namespace engine::graph
