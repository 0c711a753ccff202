#pragma once

#include "engine/graph/graph_task.h"

namespace engine::graph {

// Waits `Seconds` of game time, or of real time when `Unscaled`.
class WaitAction final : public ActionTask {
 public:
  Param<float> Seconds{1.0f};
  Param<bool> Unscaled{false};
  void DeclareParams(ParamBinder& b) override {
    b.Add("Seconds", Seconds).Add("Unscaled", Unscaled);
  }
  std::string Info() const override;

 protected:
  void OnExecute() override { elapsed_ = 0.0f; }
  void OnUpdate() override;

 private:
  float elapsed_ = 0.0f;
};

// Sets variables: "Set": {"name": literal or {"var": other}}; each value of the variable's type.
class SetVariableAction final : public ActionTask {
 public:
  void DeclareParams(ParamBinder& b) override { b.AddArgs("Set", values_); }
  void OnInit() override;
  std::string Info() const override { return "Set variables"; }

 protected:
  void OnExecute() override;

 private:
  ArgList values_;
};

class LogAction final : public ActionTask {
 public:
  Param<std::string> Message;
  void DeclareParams(ParamBinder& b) override { b.Add("Message", Message); }
  std::string Info() const override { return "Log " + Message.Text(); }

 protected:
  void OnExecute() override;
};

// Destroys the object in `Target` (none: nothing) and clears the variable.
class DestroyObjectAction final : public ActionTask {
 public:
  Param<scene::Ref<scene::GameObject>> Target;
  void DeclareParams(ParamBinder& b) override { b.Add("Target", Target); }
  std::string Info() const override { return "Destroy " + Target.Text(); }

 protected:
  void OnExecute() override;
};

// Calls an operation the game registered by name with `Args`; the result goes to `SaveAs` when
// named, its undo step into `Scope`. An unknown operation fails the load.
class CallAction final : public ActionTask {
 public:
  Param<std::string> Operation;
  Param<std::string> Scope;
  void DeclareParams(ParamBinder& b) override;
  void OnInit() override;
  std::string Info() const override { return "Call " + Operation.Text(); }

 protected:
  void OnExecute() override;

 private:
  ArgList args_;
  std::string saveAs_;
};

// Asks an operation the game registered by name; its result must be a bool.
class CallCondition final : public ConditionTask {
 public:
  Param<std::string> Operation;
  void DeclareParams(ParamBinder& b) override {
    b.Add("Operation", Operation).AddArgs("Args", args_);
  }
  void OnInit() override;
  bool Check() override;
  std::string Info() const override { return "Ask " + Operation.Text(); }

 private:
  ArgList args_;
};

// Runs the undo steps kept in `Scope`, newest first.
class UndoAction final : public ActionTask {
 public:
  Param<std::string> Scope;
  void DeclareParams(ParamBinder& b) override { b.Add("Scope", Scope); }
  std::string Info() const override { return "Undo " + Scope.Text(); }

 protected:
  void OnExecute() override;
};

class GraphTypes;
void RegisterBuiltinTasks(GraphTypes& types);

}  // namespace engine::graph
