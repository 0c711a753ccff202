/*
 * Supplies the operations tutorial graphs call by name to query the screen or to change it for a
 * while. Each returns a result flag and, where it changed something, a function that undoes the
 * change. Elements are reached by id through the registry, and the services are looked up at call
 * time, so nothing here holds state between calls.
 */
#include "presentation/tutorial/tutorial_graph_operations.h"

#include <memory>
#include <stdexcept>

#include "core/services/service_locator.h"
#include "engine/graph/graph_task.h"
#include "engine/scene/world.h"
#include "engine/timeline/timeline_player.h"
#include "presentation/cutscenes/cutscene_player.h"
#include "presentation/tutorial/element_group.h"
#include "presentation/tutorial/element_manager.h"
#include "presentation/tutorial/tutorial_controller.h"
#include "presentation/ui/ui_windows_provider.h"
#include "presentation/ui/widgets/start_game_panel.h"
#include "presentation/ui/windows/game_play_ui_window.h"

namespace tarnwell::tutorial {
namespace {

using engine::graph::Arg;
using engine::graph::ArgOr;
using engine::graph::Args;
using engine::graph::GraphContext;
using engine::graph::OperationResult;

// Null also when the registry does not exist yet, so callers need only one check.
IElement* FindElement(const std::string& id) {
  ElementManager* manager = nullptr;
  return core::ServiceLocator::TryGet(manager) ? manager->FindElement(id) : nullptr;
}

// An unknown id and an element lacking the capability both throw, each with its own message, so a
// mistake in a graph does not pass silently.
template <class Capability>
Capability& Require(const Args& args) {
  const std::string id = Arg<std::string>(args, "Element");
  IElement* element = FindElement(id);
  if (!element) throw std::invalid_argument("no tutorial element '" + id + "'");
  auto* capability = dynamic_cast<Capability*>(element);
  if (!capability) throw std::invalid_argument("tutorial element '" + id + "' cannot do that");
  return *capability;
}

// The element is looked up again when undone: it may have gone meanwhile.
template <class Capability, class F>
std::function<void()> Later(const std::string& id, F&& call) {
  // Captures the id, not the element. The cast of a null result is null, so undoing after the
  // element has gone does nothing.
  return [id, call] {
    if (auto* c = dynamic_cast<Capability*>(FindElement(id))) call(*c);
  };
}

OperationResult Highlight(GraphContext&, const Args& args) {
  auto& element = Require<IHighlightable>(args);
  HighlightSettings settings;
  // The name is turned into the enum through its JSON conversion, with "Top" used when the
  // argument is absent.
  settings.ArrowAlignment =
      nlohmann::json(ArgOr<std::string>(args, "ArrowAlignment", "Top")).get<ArrowAlignment>();
  settings.FadeBackground = ArgOr(args, "FadeBackground", true);
  settings.ShowArrow = ArgOr(args, "ShowArrow", true);
  element.SetHighlighted(true, settings);
  return {true,
          Later<IHighlightable>(Arg<std::string>(args, "Element"), [settings](IHighlightable& h) {
            h.SetHighlighted(false, settings);
          })};
}

// The undo makes the opposite call, which suits counted locks: a count of 0 goes to 1 and back to
// 0, and locks held by others stay in force.
OperationResult Lock(GraphContext&, const Args& args) {
  auto& element = Require<ILockable>(args);
  const bool locked = Arg<bool>(args, "Locked");
  element.SetLocked(locked);
  return {true, Later<ILockable>(Arg<std::string>(args, "Element"),
                                 [locked](ILockable& l) { l.SetLocked(!locked); })};
}

OperationResult LockScope(GraphContext&, const Args&) {
  // Shared because std::function needs a copyable callable; the undo function keeps the scope
  // alive until it is run or dropped.
  auto scope = std::make_shared<DisableAllElementsScope>();
  return {true, [scope] { scope->Dispose(); }};
}

OperationResult IsPlayingTutorial(GraphContext&, const Args& args) {
  TutorialController* controller = nullptr;
  // The "Id" argument is read only when a tutorial is playing; with no controller or no tutorial
  // the answer is false.
  const bool playing = core::ServiceLocator::TryGet(controller) && controller->PlayingTutorial &&
                       controller->PlayingTutorial->Def->Id == Arg<std::string>(args, "Id");
  return {playing, {}};
}

OperationResult IsStartPanelShown(GraphContext&, const Args&) {
  auto* provider = ui_system::UIWindowsProvider::Instance();
  if (!provider) return {false, {}};
  for (const auto& window : provider->CurrentShowingWindows()) {
    if (!window || !dynamic_cast<ui::windows::GamePlayUIWindow*>(window.Get())) continue;
    // A window still animating in or out does not count. The first settled gameplay window gives
    // the answer, even if it has no start panel.
    if (!window->GetGameObject().ActiveInHierarchy() || window->IsShowing() || window->IsHiding())
      continue;
    auto panel = window->GetGameObject().GetComponentInChildren<ui::StartGamePanel>();
    return {panel && panel->GetGameObject().ActiveInHierarchy(), {}};
  }
  return {false, {}};
}

}  // namespace

// While the city intro runs its copy is playing; on main this is the level-start cutscene.
bool IsCutscenePlaying() {
  cutscenes::CutscenePlayer* player = nullptr;
  // No player service counts as no cutscene.
  return core::ServiceLocator::TryGet(player) && player->IsPlaying();
}

// Graphs refer to these operations by the exact strings, so renaming one breaks the graphs that
// use it.
void RegisterTutorialOperations(engine::graph::GraphTypes& types) {
  types.RegisterOperation("FindElement", [](GraphContext&, const Args& args) {
    return OperationResult{FindElement(Arg<std::string>(args, "Id")) != nullptr, {}};
  });
  types.RegisterOperation("Highlight", Highlight);
  types.RegisterOperation("Lock", Lock);
  types.RegisterOperation("LockScope", LockScope);
  types.RegisterOperation("IsPlayingTutorial", IsPlayingTutorial);
  types.RegisterOperation("IsCutscenePlaying", [](GraphContext&, const Args&) {
    return OperationResult{IsCutscenePlaying(), {}};
  });
  types.RegisterOperation("IsStartPanelShown", IsStartPanelShown);
}

}  // namespace tarnwell::tutorial
