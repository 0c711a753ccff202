/*
 * Blends motions placed along one parameter axis, and reads such blends from JSON. Every query
 * goes through SpanAt, which turns a parameter value into two neighbouring children and a mix
 * factor; root speed, dominant motion and weights are then derived from that one result, so they
 * agree with each other. SpanAt needs children in rising threshold order, which ReadBlendTree
 * enforces by rejecting other files.
 */
#include "engine/anim/blend_tree.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/scene/resources.h"
#include "engine/scene/world.h"

namespace engine::anim {

namespace {

// The two children around v and the weight of the second.
struct Span {
  // Both stay -1 when there are no children; a equals b when a single child holds alone.
  int a = -1;
  int b = -1;
  float t = 0.0f;
};

// With thresholds 0, 1 and 3, v = 2 lies in the second gap and gives {1, 2, 0.5}. A v exactly on
// an inner threshold is taken from the gap below it: v = 1 gives {0, 1, 1.0}, all weight on the
// second child.
Span SpanAt(const std::vector<BlendChild>& children, float v) {
  const int n = static_cast<int>(children.size());
  if (n == 0) return {};
  if (v <= children.front().threshold) return {0, 0, 0.0f};
  if (v >= children.back().threshold) return {n - 1, n - 1, 0.0f};
  for (int i = 0; i + 1 < n; ++i) {
    const float lo = children[static_cast<std::size_t>(i)].threshold;
    const float hi = children[static_cast<std::size_t>(i + 1)].threshold;
    // Equal thresholds are allowed, and the hi > lo test keeps such a gap from dividing by zero.
    if (v <= hi) return {i, i + 1, hi > lo ? (v - lo) / (hi - lo) : 1.0f};
  }
  // Only a NaN gets here, as it fails every comparison above; it selects the last child.
  return {n - 1, n - 1, 0.0f};
}

[[noreturn]] void Fail(const std::string& file, const std::string& what) {
  throw std::runtime_error(file + ": " + what);
}

}  // namespace

glm::vec3 BlendTree1D::RootSpeedAt(float v) const {
  const Span s = SpanAt(children, v);
  if (s.a < 0) return glm::vec3(0.0f);
  const glm::vec3 a = children[static_cast<std::size_t>(s.a)].rootSpeed;
  const glm::vec3 b = children[static_cast<std::size_t>(s.b)].rootSpeed;
  return a + (b - a) * s.t;
}

// At exactly half way the lower child wins. Without children t is 0 and a is -1, which is then the
// result.
int BlendTree1D::Dominant(float v) const {
  const Span s = SpanAt(children, v);
  return s.t > 0.5f ? s.b : s.a;
}

// Children of zero weight are left out, so a caller does not sample a clip that adds nothing. A
// mix factor of 0.25 gives the lower child 0.75 and the upper one 0.25.
std::vector<std::pair<int, float>> BlendTree1D::WeightsAt(float v) const {
  const Span s = SpanAt(children, v);
  if (s.a < 0) return {};
  if (s.a == s.b || s.t <= 0.0f) return {{s.a, 1.0f}};
  if (s.t >= 1.0f) return {{s.b, 1.0f}};
  return {{s.a, 1.0f - s.t}, {s.b, s.t}};
}

// Checks only that a parameter is named; whether the controller has it is checked by ReadState,
// which knows the parameters.
std::shared_ptr<BlendTree1D> ReadBlendTree(scene::World& world, const nlohmann::json& j,
                                           const std::string& file) {
  if (!j.is_object() || !j.contains("parameter") || !j.at("parameter").is_string())
    Fail(file, "a blend tree needs a \"parameter\" name");
  auto tree = std::make_shared<BlendTree1D>();
  tree->parameterName = j.at("parameter").get<std::string>();
  tree->parameter = StringToHash(tree->parameterName);
  const auto& children = j.value("children", nlohmann::json::array());
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto& c = children[i];
    const std::string where = file + "/children/" + std::to_string(i);
    BlendChild child;
    child.threshold = c.value("threshold", 0.0f);
    if (c.contains("rootSpeed")) {
      const auto& r = c.at("rootSpeed");
      if (!r.is_array() || r.size() != 3) Fail(where, "a rootSpeed is three numbers");
      child.rootSpeed = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>()};
    }
    if (c.contains("clip")) {
      const auto& clip = c.at("clip");
      if (clip.is_object()) {
        child.clip = ReadClip(clip, where + "/clip");
      } else {
        const std::string path = clip.get<std::string>();
        auto loaded = world.GetResources().Load<AnimationClip>(path);
        if (!loaded) Fail(where, "clip '" + path + "' does not load");
        // The copy takes the short name while the loaded asset keeps its own.
        auto copy = std::make_shared<AnimationClip>(*loaded);
        copy->SetName(path.substr(path.find_last_of('/') + 1));  // a clip is named by its file
        child.clip = std::move(copy);
      }
      // An explicit rootSpeed wins over the clip's, even when it is zero. A child with neither a
      // clip nor a rootSpeed stands still.
      if (!c.contains("rootSpeed")) child.rootSpeed = child.clip->rootSpeed;
    }
    tree->children.push_back(std::move(child));
  }
  if (tree->children.empty()) Fail(file, "a blend tree needs children");
  // Order is checked, not repaired, so child indices match the file. Equal neighbours pass, as the
  // comparison is strict.
  if (!std::is_sorted(
          tree->children.begin(), tree->children.end(),
          [](const BlendChild& x, const BlendChild& y) { return x.threshold < y.threshold; }))
    Fail(file, "blend tree thresholds must rise");
  return tree;
}

}  // namespace engine::anim
