/*
 * Sorts colour and alpha keys by time when they are set, so evaluation can scan each list on its
 * own for the neighbours to blend.
 */
#include "engine/fx/gradient.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace engine::fx {
namespace {

template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float time, Value none, Get get) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& b = keys[i];
    if (time > b.time) continue;
    const Key& a = keys[i - 1];
    const float span = b.time - a.time;
    // With keys at 0.2 and 0.6, time 0.3 gives 0.1 / 0.4, a quarter of the way from a to b.
    return span > 0.0f ? glm::mix(get(a), get(b), (time - a.time) / span) : get(b);
  }
  return get(keys.back());
}

}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
  auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
  // Stable, so keys sharing a time keep their given order: Blend returns the first exactly at that
  // time and starts from the last just after it, a hard step.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

glm::vec4 Gradient::Evaluate(float time) const {
  const glm::vec3 rgb = Blend(colorKeys_, time, glm::vec3(1.0f),
                              [](const GradientColorKey& k) { return glm::vec3(k.color); });
  const float a = Blend(alphaKeys_, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return glm::vec4(rgb, a);
}

}  // namespace engine::fx
