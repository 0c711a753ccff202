/*
 * Runs a graph asset on a game object: enabling builds a fresh context and graph, updates tick it,
 * and disabling or destruction tears both down.
 */
#include "engine/graph/graph_owner.h"

#include "engine/graph/graph.h"
#include "engine/graph/graph_task.h"
#include "engine/scene/log.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/serial_error.h"

namespace engine::graph {

GraphOwner::GraphOwner() = default;
// Copies only the graph's path; the copy builds its own run when enabled.
GraphOwner::GraphOwner(const GraphOwner& other) : scene::Behaviour(other), _graph(other._graph) {}
GraphOwner::~GraphOwner() {
  Release();
}

void GraphOwner::DeclareFields(serial::Fields<GraphOwner>& f) {
  f.Add("_graph", &GraphOwner::_graph);
}

void GraphOwner::OnEnable() {
  // A failed load or build is not tried again on later enables.
  if (failed_) return;
  auto& world = GetWorld();
  auto asset = world.GetResources().Load<GraphAsset>(_graph);
  if (!asset) {
    scene::LogError("GraphOwner on '" + GetGameObject().Name() + "': no graph '" + _graph + "'");
    failed_ = true;
    return;
  }
  context_ = std::make_unique<GraphContext>(world, GetGameObject(), asset->File());
  try {
    graph_ = Graph::Build(asset->Json(), *context_, GraphTypes::For(world));
  } catch (const std::exception& e) {
    scene::LogError(std::string("graph not run: ") + e.what());
    failed_ = true;
    context_.reset();
    return;
  }
  ended_ = false;
}

void GraphOwner::Update() {
  if (!graph_ || ended_) return;
  if (graph_->Tick() == Status::Running) return;
  ended_ = true;
  context_->ReleaseAll();
}

void GraphOwner::OnDisable() {
  Release();
}

// The graph goes first because its nodes use the context, even when its destructor stops them
// again. The null checks allow a repeated call, as when destruction follows OnDisable.
void GraphOwner::Release() {
  if (graph_) graph_->Stop();
  graph_.reset();
  if (context_) context_->ReleaseAll();
  context_.reset();
}

}  // namespace engine::graph
