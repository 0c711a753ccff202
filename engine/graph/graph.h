#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/object.h"

namespace engine::graph {

class GraphContext;
class GraphTypes;

enum class Status { Running, Success, Failure };

// One node of a running graph: a task, a composite of nodes, or a state machine.
class Node {
 public:
  explicit Node(std::string path) : path_(std::move(path)) {}
  virtual ~Node() = default;
  virtual Status Tick() = 0;
  // Stops what is running below it.
  virtual void Stop() {}
  // Stops and makes it ready to run again from the start.
  virtual void Reset() { Stop(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A behaviour graph read from JSON for one context:
//   {"variables": {"name": {"type": "bool|int|float|string|object", "value": ..., "owned": true}},
//    "stateMachine": {"start": "A", "states": [
//        {"name": "A", "actions": [task...], "parallel": false,   (or "tree": node)
//         "transitions": [{"to": "B", "conditions": [condition...]},
//                         {"end": true, "onFinish": true}]}]}}
//   or {"tree": node} in place of "stateMachine".
// A task is {"task": "Name", "params": {"P": literal or {"var": "name"}}}; a tree node is a task,
// {"sequence": [...]}, {"selector": [...]}, {"parallel": [...]} or {"inverter": node}; a
// condition in a transition may be wrapped as {"not": condition}. Condition transitions are
// checked every frame before the state runs; "onFinish" ones when the state's nodes have ended.
// An owned object variable's object is destroyed when the graph stops.
class Graph {
 public:
  // Throws serial::SerialError naming the file and the JSON path of what is wrong (unknown task
  // or state, bad parameter, undeclared variable, a task whose set-up fails).
  static std::unique_ptr<Graph> Build(const nlohmann::json& j, GraphContext& context,
                                      const GraphTypes& types);
  ~Graph();

  // Runs one frame; Running until the graph has ended.
  Status Tick();
  // Stops every running task (the context's undo steps are the owner's to run).
  void Stop();

 private:
  explicit Graph(std::unique_ptr<Node> root);
  std::unique_ptr<Node> root_;
  bool ended_ = false;
};

// A graph file among the resources ("<path>.graph.json"), kept as its JSON: each owner builds
// its own run of it.
class GraphAsset final : public scene::Object {
 public:
  GraphAsset(nlohmann::json json, std::string file)
      : json_(std::move(json)), file_(std::move(file)) {}
  const nlohmann::json& Json() const { return json_; }
  const std::string& File() const { return file_; }

 private:
  nlohmann::json json_;
  std::string file_;
};

void InstallGraphLoader(scene::World& world);

}  // namespace engine::graph
