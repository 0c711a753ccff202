#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::graph {

class Graph;
class GraphContext;

// Runs the graph file `_graph` (a resource path) while enabled, one step a frame. Disabling or
// destroying it stops every running task and undoes what the graph changed; enabling it again
// starts the graph afresh. A graph that fails to load is reported once and never runs.
class GraphOwner final : public scene::Behaviour {
 public:
  GraphOwner();
  GraphOwner(const GraphOwner& other);
  ~GraphOwner() override;

  std::string _graph;

  bool IsRunning() const { return graph_ != nullptr && !ended_; }
  bool HasEnded() const { return ended_; }
  bool LoadFailed() const { return failed_; }

  static void DeclareFields(serial::Fields<GraphOwner>& fields);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Release();

  std::unique_ptr<GraphContext> context_;
  std::unique_ptr<Graph> graph_;
  bool ended_ = false;
  bool failed_ = false;
};

}  // namespace engine::graph
