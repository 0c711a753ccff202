/*
 * Declares the graph tasks for tutorials: one condition that tests saved completion, and actions
 * that mark completion, spawn a resource, press start, wait for an element or input, or send a
 * funnel step. Each task names its params in DeclareParams and gives a short label in Info. The
 * two waiting tasks also override OnUpdate, so they can go on over several frames, while the other
 * actions declare only OnExecute. RegisterTutorialGraphTasks is the entry point through which
 * InstallTutorialGraphs hands over a world's graph types.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/graph/graph_task.h"

namespace engine::input {
class InputAction;
}
namespace quillast::analytics {
class AnalyticsService;
}

namespace tarnwell::tutorial {

class ElementGroup;
class ElementManager;
class TutorialsData;

using engine::graph::ActionTask;
using engine::graph::ConditionTask;
using engine::graph::Param;
using engine::graph::ParamBinder;

class IsTutorialCompleted final : public ConditionTask {
 public:
  Param<std::string> TutorialId;
  // The quoted name is the key given to the binder. Renaming the member leaves that key alone, but
  // changing the string changes what graphs must bind to.
  void DeclareParams(ParamBinder& b) override { b.Add("TutorialId", TutorialId); }
  void OnInit() override;
  bool Check() override;
  std::string Info() const override { return TutorialId.Text() + " completed"; }

 private:
  // Non-owning: the task declares no destructor and never deletes the record.
  TutorialsData* _data = nullptr;
};

// Writes the saved record directly; the controller's playing tutorial is left as it is.
class MarkTutorialCompleted final : public ActionTask {
 public:
  Param<std::string> TutorialId;
  void DeclareParams(ParamBinder& b) override { b.Add("TutorialId", TutorialId); }
  void OnInit() override;
  std::string Info() const override { return "Mark " + TutorialId.Text() + " completed"; }

 protected:
  void OnExecute() override;

 private:
  TutorialsData* _data = nullptr;
};

class SpawnResourceAction final : public ActionTask {
 public:
  Param<std::string> ResourcePath;
  Param<engine::scene::Ref<engine::scene::GameObject>> SaveAs;
  void DeclareParams(ParamBinder& b) override {
    // SaveAs goes through AddWritten because it is an output that receives the spawned object,
    // while ResourcePath is an input.
    b.Add("ResourcePath", ResourcePath).AddWritten("SaveAs", SaveAs);
  }
  std::string Info() const override { return "Spawn resource " + ResourcePath.Text(); }

 protected:
  void OnExecute() override;
};

// Presses the start panel's start button through the panel, as the player's press would.
class StartGameHackAction final : public ActionTask {
 public:
  Param<std::string> StartPanelElementId;
  void DeclareParams(ParamBinder& b) override { b.Add("StartPanelElementId", StartPanelElementId); }
  std::string Info() const override { return "Starts a game"; }

 protected:
  void OnExecute() override;
};

// Ends once an element whose id matches `Regexp` is registered (at once when one already is).
class WaitForElementAction final : public ActionTask {
 public:
  WaitForElementAction();
  ~WaitForElementAction() override;
  Param<std::string> Regexp;
  void DeclareParams(ParamBinder& b) override { b.Add("Regexp", Regexp); }
  std::string Info() const override { return "Wait for element " + Regexp.Text(); }

 protected:
  // The first attempt happens on execution itself, without waiting for an update.
  void OnExecute() override { TryRegister(); }
  void OnUpdate() override;
  void OnStop() override;

 private:
  void TryRegister();
  ElementManager* _elementManager = nullptr;
  // A shared_ptr can be held and destroyed while ElementGroup is only forward declared, so this
  // header need not include its definition.
  std::shared_ptr<ElementGroup> _group;
};

// Ends on the first frame the named input action reads a direction other than (0, 0).
class WaitForInputAction final : public ActionTask {
 public:
  Param<std::string> ActionName;
  void DeclareParams(ParamBinder& b) override { b.Add("ActionName", ActionName); }
  std::string Info() const override { return "Wait for active input action " + ActionName.Text(); }

 protected:
  void OnExecute() override;
  void OnUpdate() override;

 private:
  // Null until the task has found its action, and not owned here.
  engine::input::InputAction* _action = nullptr;
};

class FunnelStepAction final : public ActionTask {
 public:
  Param<std::string> StepName;
  void DeclareParams(ParamBinder& b) override { b.Add("StepName", StepName); }
  std::string Info() const override { return "Send funnel step " + StepName.Text(); }

 protected:
  void OnExecute() override;

 private:
  quillast::analytics::AnalyticsService* _analyticsService = nullptr;
};

void RegisterTutorialGraphTasks(engine::graph::GraphTypes& types);

}  // namespace tarnwell::tutorial
