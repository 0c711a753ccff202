#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine::anim {

class Animator;
struct AnimatorStateInfo;

// An object attached to a state in the controller file. Each animator has its own instances; the
// animator calls them when the state is entered and on each later update while it plays.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                            int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
};

// The behaviour instances of one animator, made from its controller on first use. A copy (an
// instantiated object) makes its own.
class StateBehaviourInstances {
 public:
  StateBehaviourInstances() = default;
  StateBehaviourInstances(const StateBehaviourInstances&) {}
  StateBehaviourInstances& operator=(const StateBehaviourInstances&) {
    instances_.clear();
    return *this;
  }
  void Clear() { instances_.clear(); }
  std::vector<std::unique_ptr<StateMachineBehaviour>>& Of(const AnimatorController& controller,
                                                          int layer, int state);

 private:
  std::map<std::pair<int, int>, std::vector<std::unique_ptr<StateMachineBehaviour>>> instances_;
};

}  // namespace engine::anim
