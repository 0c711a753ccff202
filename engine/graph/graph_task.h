#pragma once

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/graph/graph_value.h"

namespace engine::scene {
class World;
}

namespace engine::graph {

// What the tasks of one running graph share: its world, its owner object, its variables, and the
// undo steps of what it changed outside itself, kept by scope name.
class GraphContext {
 public:
  GraphContext(scene::World& world, scene::GameObject& owner, std::string file)
      : world_(world), owner_(owner), file_(std::move(file)) {}
  GraphContext(const GraphContext&) = delete;
  GraphContext& operator=(const GraphContext&) = delete;
  ~GraphContext();

  scene::World& World() const { return world_; }
  scene::GameObject& Owner() const { return owner_; }
  const std::string& File() const { return file_; }
  Variables& Vars() { return vars_; }

  // Object variables whose object the graph owns: destroyed when the graph stops.
  void AddOwnedVariable(std::string name) { owned_.push_back(std::move(name)); }
  void PushUndo(const std::string& scope, std::function<void()> undo);
  // Runs the scope's undo steps, newest first, and forgets them.
  void RunUndo(const std::string& scope);
  // Every scope's steps, newest first, then the owned objects go: nothing the graph made or
  // changed outlives it.
  void ReleaseAll();

 private:
  scene::World& world_;
  scene::GameObject& owner_;
  std::string file_;
  Variables vars_;
  std::vector<std::string> owned_;
  std::vector<std::pair<std::string, std::function<void()>>> undo_;
};

// A task parameter: a literal set in the file, or a reference to a graph variable.
template <class T>
class Param {
 public:
  Param() = default;
  explicit Param(T literal) : literal_(std::move(literal)) {}

  T Get() const { return vars_ ? std::get<T>(vars_->Get(var_)) : literal_; }
  // Writes the variable (or the literal when the parameter names none).
  void Set(T value) {
    if (vars_) {
      vars_->Set(var_, Value(std::move(value)));
    } else {
      literal_ = std::move(value);
    }
  }
  bool IsVariable() const { return vars_ != nullptr; }
  // For information texts: the literal, or "$name" of the variable.
  std::string Text() const {
    if (vars_) return "$" + var_;
    if constexpr (std::is_same_v<T, std::string>) {
      return literal_;
    } else if constexpr (std::is_same_v<T, bool>) {
      return literal_ ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", static_cast<double>(literal_));
      return text;
    } else if constexpr (std::is_arithmetic_v<T>) {
      return std::to_string(literal_);
    } else {
      return literal_ ? literal_->Name() : "none";
    }
  }

  void BindLiteral(T literal) { literal_ = std::move(literal); }
  void BindVariable(Variables& vars, std::string name) {
    vars_ = &vars;
    var_ = std::move(name);
  }

 private:
  T literal_{};
  Variables* vars_ = nullptr;
  std::string var_;
};

// Arguments of an operation call, by name.
using Args = std::map<std::string, Value>;

// Named arguments as the file gives them, each a literal or a variable reference.
class ArgList {
 public:
  void AddLiteral(std::string name, Value v) {
    items_.push_back({std::move(name), std::move(v), {}});
  }
  void AddVariable(std::string name, std::string var) {
    items_.push_back({std::move(name), false, std::move(var)});
  }
  Args Resolve(const Variables& vars) const;

 private:
  struct Item {
    std::string name;
    Value literal;
    std::string var;
  };
  std::vector<Item> items_;
};

// The argument `name` as a T; throws std::invalid_argument when absent or of another type.
template <class T>
T Arg(const Args& args, const std::string& name) {
  const auto it = args.find(name);
  if (it == args.end()) throw std::invalid_argument("missing argument '" + name + "'");
  if (!std::holds_alternative<T>(it->second)) {
    throw std::invalid_argument("argument '" + name + "' is " + VarTypeName(TypeOf(it->second)) +
                                ", not " + VarTypeName(VarTypeOf<T>()));
  }
  return std::get<T>(it->second);
}
template <class T>
T ArgOr(const Args& args, const std::string& name, T fallback) {
  return args.count(name) ? Arg<T>(args, name) : fallback;
}

// Reads a task's parameters from its "params" object. A parameter missing from the file keeps
// its default; an unknown one, a literal of the wrong type, an undeclared variable, or a literal
// for a written parameter is an error naming the JSON path.
class ParamBinder {
 public:
  ParamBinder(Variables& vars, const nlohmann::json& params, std::string path);

  template <class T>
  ParamBinder& Add(const std::string& name, Param<T>& param) {
    return Bind(name, VarTypeOf<T>(), false, [&param, this](const nlohmann::json& j) {
      if (IsReference(j)) {
        param.BindVariable(vars_, j.at("var").get<std::string>());
      } else {
        param.BindLiteral(std::get<T>(Literal(j, VarTypeOf<T>())));
      }
    });
  }
  // A parameter the task writes: it must name a variable of its type.
  template <class T>
  ParamBinder& AddWritten(const std::string& name, Param<T>& param) {
    return Bind(name, VarTypeOf<T>(), true, [&param, this](const nlohmann::json& j) {
      param.BindVariable(vars_, j.at("var").get<std::string>());
    });
  }
  ParamBinder& AddArgs(const std::string& name, ArgList& args);
  // An optional {"var": name} of any type; `out` gets the name.
  ParamBinder& AddVariableName(const std::string& name, std::string& out);

  // Throws when the file names parameters no task declared.
  void Finish() const;

 private:
  ParamBinder& Bind(const std::string& name, VarType type, bool written,
                    const std::function<void(const nlohmann::json&)>& apply);
  static bool IsReference(const nlohmann::json& j);
  Value Literal(const nlohmann::json& j, VarType type) const;
  void CheckVariable(const std::string& at, const std::string& var, VarType type) const;

  Variables& vars_;
  const nlohmann::json& params_;
  std::string path_;
  std::vector<std::string> known_;
};

// A node of a graph: a condition answers a check; an action runs from Execute until it ends.
class Task {
 public:
  virtual ~Task() = default;
  virtual void DeclareParams(ParamBinder&) {}
  // Once, when the graph loads (after the parameters are bound); throwing fails the load.
  virtual void OnInit() {}
  // What the task does, in words (shown in logs).
  virtual std::string Info() const = 0;

  GraphContext& Context() const { return *context_; }
  void Attach(GraphContext& context) { context_ = &context; }

 private:
  GraphContext* context_ = nullptr;
};

class ConditionTask : public Task {
 public:
  virtual bool Check() = 0;
};

class ActionTask : public Task {
 public:
  enum class State { Idle, Running, Succeeded, Failed };

  State GetState() const { return state_; }
  bool IsRunning() const { return state_ == State::Running; }

  // The runner's side. Execute may end the action at once; Update runs each frame while it
  // runs; Stop interrupts a running action. An action that ends is stopped too (OnStop runs).
  void Execute();
  void Update();
  void Stop();
  void Reset() { state_ = State::Idle; }

 protected:
  virtual void OnExecute() {}
  virtual void OnUpdate() {}
  virtual void OnStop() {}
  void EndAction(bool success = true);

 private:
  State state_ = State::Idle;
};

// An operation the game offers graphs by name. Its undo, when given, is kept in the calling
// task's scope and runs when the graph undoes that scope or stops.
struct OperationResult {
  Value value = false;
  std::function<void()> undo;
};
using Operation = std::function<OperationResult(GraphContext&, const Args&)>;

// The task types and operations a world's graphs may name.
class GraphTypes {
 public:
  static GraphTypes& For(scene::World& world);

  template <class T>
  void RegisterTask(std::string name) {
    static_assert(std::is_base_of_v<Task, T>);
    tasks_[std::move(name)] = [] { return std::unique_ptr<Task>(std::make_unique<T>()); };
  }
  void RegisterOperation(std::string name, Operation op) { ops_[std::move(name)] = std::move(op); }

  // None when the name is unknown.
  std::unique_ptr<Task> CreateTask(const std::string& name) const;
  const Operation* FindOperation(const std::string& name) const;

 private:
  std::map<std::string, std::function<std::unique_ptr<Task>()>> tasks_;
  std::map<std::string, Operation> ops_;
};

}  // namespace engine::graph
