#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine::scene {
class World;
}

namespace engine::anim {

class AnimationClip;

// One motion of a 1D blend: its clip (may be none), where it sits on the parameter's axis and
// how fast it carries the body (metres per second in the animator object's axes; its clip's root
// speed unless the child gives one).
struct BlendChild {
  float threshold = 0.0f;
  std::shared_ptr<const AnimationClip> clip;
  glm::vec3 rootSpeed{0.0f};
};

// Motions blended along one float parameter: between two neighbouring thresholds the weights
// run linearly, outside the first and last the nearest motion holds alone.
struct BlendTree1D {
  int parameter = 0;  // hash
  std::string parameterName;
  std::vector<BlendChild> children;  // by threshold

  // The blended root speed at parameter value v.
  glm::vec3 RootSpeedAt(float v) const;
  // The motion of largest weight at v, -1 without children.
  int Dominant(float v) const;
  // The motions with weight at v (one or two) and their weights, which add up to 1.
  std::vector<std::pair<int, float>> WeightsAt(float v) const;
};

// {"parameter": "Forward&Back", "children": [{"threshold": 0, "clip": ..., "rootSpeed": [x, y,
// z]}, ...]}; a clip is a resource path or an inline clip. `file` names the file and the tree's
// JSON path ("Walk.controller.json at /layers/0/states/1/blendTree"); throws std::runtime_error
// naming it, the child at fault and what is wrong.
std::shared_ptr<BlendTree1D> ReadBlendTree(scene::World& world, const nlohmann::json& j,
                                           const std::string& file);

}  // namespace engine::anim
