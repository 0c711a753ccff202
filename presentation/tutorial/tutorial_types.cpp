/*
 * Connects the tutorial code to the engine in two steps: component types go into the serial
 * registry, and graph tasks and operations go into a world's graph types.
 */
#include "presentation/tutorial/tutorial_types.h"

#include "engine/graph/graph.h"
#include "engine/graph/graph_owner.h"
#include "engine/graph/graph_task.h"
#include "engine/serial/type_registry.h"
#include "presentation/tutorial/element_highlighter.h"
#include "presentation/tutorial/elements.h"
#include "presentation/tutorial/tutorial_graph_operations.h"
#include "presentation/tutorial/tutorial_graph_tasks.h"

namespace tarnwell::tutorial {

void RegisterTutorialTypes(engine::serial::TypeRegistry& r) {
  // Each string is the name the type is registered under, so it must stay the same when a class is
  // renamed.
  r.Register<ButtonElement>("ButtonElement");
  r.Register<AnimatedButtonElement>("AnimatedButtonElement");
  r.Register<ColliderElement>("ColliderElement");
  r.Register<GenericElement>("GenericElement");
  r.Register<PanelElement>("PanelElement");
  r.Register<DynamicPanelElement>("DynamicPanelElement");
  r.Register<WindowElement>("WindowElement");
  r.Register<HighlighterArrow>("HighlighterArrow");
  r.Register<HighlighterEffect>("HighlighterEffect");
  r.Register<HighlighterFadeScreen>("HighlighterFadeScreen");
  r.Register<engine::graph::GraphOwner>("GraphOwner");
}

void InstallTutorialGraphs(engine::scene::World& world) {
  engine::graph::InstallGraphLoader(world);
  // The graph types are looked up per world, so each world that runs tutorial graphs needs its own
  // call.
  auto& types = engine::graph::GraphTypes::For(world);
  RegisterTutorialGraphTasks(types);
  RegisterTutorialOperations(types);
}

}  // namespace tarnwell::tutorial
