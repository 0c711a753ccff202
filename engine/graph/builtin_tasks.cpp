/*
 * Implements the ready-made actions and the condition that a graph can name in its JSON, and
 * registers them under those names. Checks in OnInit run while the graph is being built, so an
 * unknown operation or a mismatched variable stops the load instead of failing mid-run. The work
 * itself happens in OnExecute, OnUpdate or Check; apart from the wait, the actions call EndAction
 * before OnExecute returns.
 */
#include "engine/graph/builtin_tasks.h"

#include <stdexcept>

#include "engine/scene/log.h"
#include "engine/scene/world.h"

namespace engine::graph {
namespace {

// Throws instead of returning null, so the OnInit methods can call it purely as a check and drop
// the result.
const Operation& Find(const GraphContext& ctx, const std::string& name) {
  const Operation* op = GraphTypes::For(ctx.World()).FindOperation(name);
  if (!op) throw std::invalid_argument("unknown operation \"" + name + "\"");
  return *op;
}

}  // namespace

std::string WaitAction::Info() const {
  return "Wait " + Seconds.Text() + " s" + (Unscaled.Get() ? " (unscaled)" : "");
}

// ActionNode updates in the same tick as OnExecute, so the first frame's delta counts: with
// Seconds at 1 and frames of 0.4 s, elapsed_ goes 0.4, 0.8, 1.2 and the third tick ends the wait.
void WaitAction::OnUpdate() {
  const auto& time = Context().World().GetTime();
  if (elapsed_ >= Seconds.Get()) {
    EndAction();
    return;
  }
  elapsed_ += Unscaled.Get() ? time.UnscaledDeltaTime() : time.DeltaTime();
  if (elapsed_ >= Seconds.Get()) EndAction();
}

void SetVariableAction::OnInit() {
  auto& vars = Context().Vars();
  for (const auto& [name, value] : values_.Resolve(vars)) {
    if (!vars.Has(name)) throw std::invalid_argument("undeclared variable '" + name + "'");
    if (vars.Type(name) != TypeOf(value)) {
      throw std::invalid_argument("variable '" + name + "' is " + VarTypeName(vars.Type(name)) +
                                  ", the value " + VarTypeName(TypeOf(value)));
    }
  }
}

void SetVariableAction::OnExecute() {
  auto& vars = Context().Vars();
  for (auto& [name, value] : values_.Resolve(vars)) vars.Set(name, std::move(value));
  EndAction();
}

void LogAction::OnExecute() {
  scene::Log(Message.Get());
  EndAction();
}

void DestroyObjectAction::OnExecute() {
  if (auto target = Target.Get()) scene::Object::Destroy(target);
  // A literal target has no variable behind it to clear.
  if (Target.IsVariable()) Target.Set({});
  EndAction();
}

void CallAction::DeclareParams(ParamBinder& b) {
  b.Add("Operation", Operation)
      .Add("Scope", Scope)
      .AddArgs("Args", args_)
      .AddVariableName("SaveAs", saveAs_);
}

void CallAction::OnInit() {
  Find(Context(), Operation.Get());
}

void CallAction::OnExecute() {
  auto& ctx = Context();
  OperationResult result = Find(ctx, Operation.Get())(ctx, args_.Resolve(ctx.Vars()));
  // Pushed before the result is stored, so an exception from Set does not lose the undo step.
  if (result.undo) ctx.PushUndo(Scope.Get(), std::move(result.undo));
  if (!saveAs_.empty()) ctx.Vars().Set(saveAs_, std::move(result.value));
  EndAction();
}

void CallCondition::OnInit() {
  Find(Context(), Operation.Get());
}

bool CallCondition::Check() {
  auto& ctx = Context();
  OperationResult result = Find(ctx, Operation.Get())(ctx, args_.Resolve(ctx.Vars()));
  // ConditionNode::Passes catches this, logs it and answers false.
  if (!std::holds_alternative<bool>(result.value))
    throw std::logic_error("operation \"" + Operation.Get() + "\" does not answer true or false");
  return std::get<bool>(result.value);
}

void UndoAction::OnExecute() {
  Context().RunUndo(Scope.Get());
  EndAction();
}

void RegisterBuiltinTasks(GraphTypes& types) {
  types.RegisterTask<WaitAction>("Wait");
  types.RegisterTask<SetVariableAction>("SetVariable");
  types.RegisterTask<LogAction>("Log");
  types.RegisterTask<DestroyObjectAction>("DestroyObject");
  types.RegisterTask<CallAction>("Call");
  types.RegisterTask<CallCondition>("CallCondition");
  types.RegisterTask<UndoAction>("Undo");
}

}  // namespace engine::graph
