/*
 * Implements the conditions and actions that tutorial graphs are built from: checking and
 * recording completion, spawning, pressing start, waiting and reporting funnel steps. One-shot
 * actions do their work in OnExecute and call EndAction there, while the waiting ones end later
 * from an update or a registry callback. RegisterTutorialGraphTasks makes them known to the graph
 * by name.
 */
#include "presentation/tutorial/tutorial_graph_tasks.h"

#include "core/config/game_config.h"
#include "core/data/player_data_provider.h"
#include "core/services/service_locator.h"
#include "core/utils/extensions/game_object_utils.h"
#include "engine/input/input_action.h"
#include "engine/input/input_action_file.h"
#include "engine/scene/world.h"
#include "presentation/tutorial/element_group.h"
#include "presentation/tutorial/element_manager.h"
#include "presentation/tutorial/elements.h"
#include "presentation/tutorial/tutorials_data.h"
#include "presentation/ui/widgets/start_game_panel.h"
#include "telemetry/analytics/analytics_service.h"

namespace tarnwell::tutorial {
namespace {

TutorialsData& TheTutorialsData() {
  return core::data::PlayerDataProvider::Instance().GetPlayerDataByType<TutorialsData>();
}

}  // namespace

// Check uses this pointer without testing it, so OnInit must have run first.
void IsTutorialCompleted::OnInit() {
  _data = &TheTutorialsData();
}

bool IsTutorialCompleted::Check() {
  return _data->IsCompleted(TutorialId.Get());
}

void MarkTutorialCompleted::OnInit() {
  _data = &TheTutorialsData();
}

void MarkTutorialCompleted::OnExecute() {
  _data->AddTutorialToCompleted(TutorialId.Get());
  EndAction();
}

void SpawnResourceAction::OnExecute() {
  SaveAs.Set(utils::GameObjectUtils::Instantiate(Context().World(), ResourcePath.Get(), nullptr));
  EndAction();
}

// Calls the panel's click handler directly. The action ends even when the element or its panel is
// not found, so the graph moves on.
void StartGameHackAction::OnExecute() {
  ElementManager* manager = nullptr;
  if (core::ServiceLocator::TryGet(manager)) {
    auto* generic = dynamic_cast<GenericElement*>(manager->FindElement(StartPanelElementId.Get()));
    if (generic) {
      if (auto panel = generic->GetComponent<ui::StartGamePanel>()) panel->OnStartButtonClicked();
    }
  }
  EndAction();
}

WaitForElementAction::WaitForElementAction() = default;
WaitForElementAction::~WaitForElementAction() {
  // A graph torn down while waiting leaves no group behind.
  if (_group && _elementManager) {
    ElementManager* current = nullptr;
    // The stored pointer is used only if it is still the current registry; one replaced meanwhile
    // is left alone. The group's callback captures this action, so the group must not stay
    // registered after it.
    if (core::ServiceLocator::TryGet(current) && current == _elementManager)
      _elementManager->UnregisterGroup(_group);
  }
}

void WaitForElementAction::TryRegister() {
  if (!core::ServiceLocator::TryGet(_elementManager)) return;
  // _group is set before registering because RegisterGroup reports matching elements already
  // present, which can end the action inside that call; OnStop then finds the group to remove.
  _group = std::make_shared<ElementGroup>(
      Regexp.Get(), [this](IElement&) { EndAction(); }, nullptr);
  _elementManager->RegisterGroup(_group);
}

void WaitForElementAction::OnUpdate() {
  // Retries on each update until the registry exists; once _group is set, the registry's callback
  // does the rest.
  if (!_group) TryRegister();
}

void WaitForElementAction::OnStop() {
  if (!_group) return;
  // Taken out first: unregistering runs the group's callbacks, which may end this action again.
  auto group = std::move(_group);
  _group.reset();
  if (_elementManager) _elementManager->UnregisterGroup(group);
}

void WaitForInputAction::OnExecute() {
  // Cleared first so that a repeated run cannot keep the action found by an earlier one.
  _action = nullptr;
  core::configs::GameConfig* config = nullptr;
  if (!core::ServiceLocator::TryGet(config) || config->InputActionAsset.empty()) return;
  auto asset = Context().World().GetResources().Load<engine::input::InputActionsAsset>(
      config->InputActionAsset);
  if (asset) _action = asset->Actions().FindAction(ActionName.Get());
}

void WaitForInputAction::OnUpdate() {
  if (!_action) return;
  const glm::vec2 v = _action->ReadValue<glm::vec2>();
  // Compares the squared length, so no root is needed: 1e-10 stands for a length of 1e-5. A value
  // of (0, 0) keeps waiting, while (0.6, 0.8) gives 1 and ends the action.
  if (v.x * v.x + v.y * v.y >= 1e-10f) EndAction();
}

void FunnelStepAction::OnExecute() {
  _analyticsService = core::ServiceLocator::Get<quillast::analytics::AnalyticsService>();
  // The action ends whatever the service says; a refusal reaches the graph's log with the node.
  struct End {
    FunnelStepAction& self;
    // As a destructor this runs after the send on a normal return and also when the send throws.
    ~End() { self.EndAction(); }
  } end{*this};
  _analyticsService->SendFunnelEvent("Funnel", "initial_onboarding", StepName.Get());
}

// The strings are the names graphs use for these tasks, so they must stay in step with the graph
// data.
void RegisterTutorialGraphTasks(engine::graph::GraphTypes& types) {
  types.RegisterTask<IsTutorialCompleted>("IsTutorialCompleted");
  types.RegisterTask<MarkTutorialCompleted>("MarkTutorialCompleted");
  types.RegisterTask<SpawnResourceAction>("SpawnResourceAction");
  types.RegisterTask<StartGameHackAction>("StartGameHackAction");
  types.RegisterTask<WaitForElementAction>("WaitForElementAction");
  types.RegisterTask<WaitForInputAction>("WaitForInputAction");
  types.RegisterTask<FunnelStepAction>("FunnelStepAction");
}

}  // namespace tarnwell::tutorial
