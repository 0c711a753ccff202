/*
 * Holds the undo bookkeeping of a running graph, binds task parameters from JSON, and moves
 * actions through their states. At load, a ParamBinder checks a task's params against the declared
 * variables and points its Param and ArgList members at them; Finish then rejects leftover names,
 * so it must come after every Add call. Later reads go through the shared Variables by name, so
 * tasks see current values. Undo steps queue in GraphContext under a scope name until RunUndo or
 * ReleaseAll consumes them.
 */
#include "engine/graph/graph_task.h"

#include <algorithm>
#include <stdexcept>

#include "engine/graph/builtin_tasks.h"
#include "engine/scene/log.h"
#include "engine/scene/per_world.h"
#include "engine/scene/world.h"
#include "engine/serial/serial_error.h"

namespace engine::graph {

// Destruction drops steps still queued without running them; ReleaseAll has to be called first for
// them to take effect.
GraphContext::~GraphContext() = default;

void GraphContext::PushUndo(const std::string& scope, std::function<void()> undo) {
  undo_.emplace_back(scope, std::move(undo));
}

void GraphContext::RunUndo(const std::string& scope) {
  // Taken out first: an undo step may push or run others.
  std::vector<std::function<void()>> steps;
  // With pushes a1, b1, a2 and scope a, this collects a2 then a1, and b1 stays queued.
  for (auto it = undo_.rbegin(); it != undo_.rend(); ++it) {
    if (it->first == scope) steps.push_back(std::move(it->second));
  }
  // The matching entries now hold moved-from functions, so they have to go before any step runs
  // and looks at the list.
  std::erase_if(undo_, [&](const auto& u) { return u.first == scope; });
  for (auto& step : steps) step();
}

void GraphContext::ReleaseAll() {
  // Moved to a local so that a step calling PushUndo or RunUndo cannot invalidate the iterators of
  // this loop.
  auto steps = std::move(undo_);
  undo_.clear();
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    // Caught per step, so one that throws a std::exception is logged and the older ones still run.
    try {
      it->second();
    } catch (const std::exception& e) {
      scene::LogException(e, file_ + ": undo of scope '" + it->first + "'");
    }
  }
  // Comes after the undo steps, which may still need the owned objects through their variables.
  for (const auto& name : owned_) {
    if (!vars_.Has(name)) continue;
    const auto& v = vars_.Get(name);
    if (const auto* object = std::get_if<scene::Ref<scene::GameObject>>(&v); object && *object) {
      scene::Object::Destroy(*object);
    }
    // Emptying the variable keeps a second ReleaseAll from destroying the same object again, since
    // owned_ is not cleared.
    vars_.Set(name, scene::Ref<scene::GameObject>());
  }
}

Args ArgList::Resolve(const Variables& vars) const {
  Args args;
  // Variables are looked up on each call, so the same list can give different values over time.
  // When a name occurs twice, the later item wins.
  for (const auto& item : items_)
    args[item.name] = item.var.empty() ? item.literal : vars.Get(item.var);
  return args;
}

ParamBinder::ParamBinder(Variables& vars, const nlohmann::json& params, std::string path)
    : vars_(vars), params_(params), path_(std::move(path)) {
  // Null counts as no parameters. The JSON is held by reference and must outlive the binder.
  if (!params_.is_null() && !params_.is_object())
    throw serial::SerialError("", path_, "a task's params are an object");
}

bool ParamBinder::IsReference(const nlohmann::json& j) {
  // Exactly one key is required: {"var": "hp"} is a reference, {"var": "hp", "x": 1} is not.
  return j.is_object() && j.size() == 1 && j.contains("var") && j.at("var").is_string();
}

void ParamBinder::CheckVariable(const std::string& at, const std::string& var, VarType type) const {
  if (!vars_.Has(var)) throw serial::SerialError("", at, "undeclared variable '" + var + "'");
  // Types must match exactly: an int variable is refused for a float parameter, though an integer
  // literal is accepted there.
  if (vars_.Type(var) != type) {
    throw serial::SerialError("", at,
                              "variable '" + var + "' is " + VarTypeName(vars_.Type(var)) +
                                  ", the parameter " + VarTypeName(type));
  }
}

Value ParamBinder::Literal(const nlohmann::json& j, VarType type) const {
  switch (type) {
    case VarType::Bool:
      if (j.is_boolean()) return j.get<bool>();
      break;
    case VarType::Int:
      if (j.is_number_integer()) return j.get<int>();
      break;
    case VarType::Float:
      // Takes integers too, so 3 becomes 3.0f; the Int case above refuses 3.0.
      if (j.is_number()) return j.get<float>();
      break;
    case VarType::String:
      if (j.is_string()) return j.get<std::string>();
      break;
    case VarType::Object:
      // Null is the only object literal; a real object can reach the parameter only through a
      // variable.
      if (j.is_null()) return scene::Ref<scene::GameObject>();
      break;
  }
  // Carries no JSON path; Bind catches it and rethrows a SerialError that has one.
  throw std::invalid_argument(std::string("expected a ") + VarTypeName(type) +
                              " or {\"var\": name}, got " + j.dump());
}

ParamBinder& ParamBinder::Bind(const std::string& name, VarType type, bool written,
                               const std::function<void(const nlohmann::json&)>& apply) {
  // Recorded before any early return, so Finish knows the name whichever way this ends.
  known_.push_back(name);
  if (!params_.is_object() || !params_.contains(name)) {
    if (written)
      throw serial::SerialError("", path_, "the written parameter '" + name + "' is missing");
    return *this;
  }
  const std::string at = path_ + "/" + name;
  const auto& j = params_.at(name);
  if (IsReference(j)) {
    CheckVariable(at, j.at("var").get<std::string>(), type);
  } else if (written) {
    throw serial::SerialError("", at, "a written parameter names a variable: {\"var\": name}");
  }
  try {
    // The callback binds the Param only after the reference checks above have passed.
    apply(j);
  } catch (const std::invalid_argument& e) {
    throw serial::SerialError("", at, e.what());
  }
  return *this;
}

ParamBinder& ParamBinder::AddArgs(const std::string& name, ArgList& args) {
  known_.push_back(name);
  if (!params_.is_object() || !params_.contains(name)) return *this;
  const std::string at = path_ + "/" + name;
  const auto& j = params_.at(name);
  if (!j.is_object()) throw serial::SerialError("", at, "arguments are an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string argAt = at + "/" + it.key();
    if (IsReference(*it)) {
      const std::string var = it->at("var").get<std::string>();
      // Only existence is checked, as an argument has no declared type; a mismatch shows up when
      // the operation calls Arg.
      if (!vars_.Has(var))
        throw serial::SerialError("", argAt, "undeclared variable '" + var + "'");
      args.AddVariable(it.key(), var);
    } else if (it->is_boolean()) {
      args.AddLiteral(it.key(), it->get<bool>());
    } else if (it->is_number_integer()) {
      args.AddLiteral(it.key(), it->get<int>());
    } else if (it->is_number()) {
      args.AddLiteral(it.key(), it->get<float>());
    } else if (it->is_string()) {
      args.AddLiteral(it.key(), it->get<std::string>());
    } else {
      throw serial::SerialError("", argAt,
                                "an argument is a bool, number, string or {\"var\": name}");
    }
  }
  return *this;
}

ParamBinder& ParamBinder::AddVariableName(const std::string& name, std::string& out) {
  known_.push_back(name);
  if (!params_.is_object() || !params_.contains(name)) return *this;
  const std::string at = path_ + "/" + name;
  const auto& j = params_.at(name);
  if (!IsReference(j)) throw serial::SerialError("", at, "expected {\"var\": name}");
  out = j.at("var").get<std::string>();
  if (!vars_.Has(out)) throw serial::SerialError("", at, "undeclared variable '" + out + "'");
  return *this;
}

void ParamBinder::Finish() const {
  if (!params_.is_object()) return;
  for (auto it = params_.begin(); it != params_.end(); ++it) {
    if (std::find(known_.begin(), known_.end(), it.key()) == known_.end())
      throw serial::SerialError("", path_ + "/" + it.key(), "unknown parameter '" + it.key() + "'");
  }
}

void ActionTask::Execute() {
  // Set before OnExecute because EndAction does nothing unless the action is running, and an
  // action may end at once.
  state_ = State::Running;
  OnExecute();
}

void ActionTask::Update() {
  if (IsRunning()) OnUpdate();
}

void ActionTask::Stop() {
  if (!IsRunning()) return;
  // Leaves Running before OnStop, so a Stop or EndAction made from inside OnStop returns early and
  // cannot recurse.
  state_ = State::Idle;
  OnStop();
}

void ActionTask::EndAction(bool success) {
  if (!IsRunning()) return;
  // The result is stored first, so OnStop can read it through GetState and runs once per ending.
  state_ = success ? State::Succeeded : State::Failed;
  OnStop();
}

GraphTypes& GraphTypes::For(scene::World& world) {
  return scene::PerWorld<GraphTypes>(world, RegisterBuiltinTasks);
}

std::unique_ptr<Task> GraphTypes::CreateTask(const std::string& name) const {
  const auto it = tasks_.find(name);
  // Each call builds a new task, with no context until Attach is called.
  return it == tasks_.end() ? nullptr : it->second();
}

const Operation* GraphTypes::FindOperation(const std::string& name) const {
  const auto it = ops_.find(name);
  // Points into the map: registering other names leaves it valid, and registering the same name
  // again replaces the operation behind it.
  return it == ops_.end() ? nullptr : &it->second;
}

}  // namespace engine::graph
