#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/animation_curve.h"

using engine::scene::AnimationCurve;
using engine::scene::Keyframe;

// Curves as the configuration assets store them: {"keys": [{time, value, inTangent,
// outTangent}, ...]}. Declared in the curve's namespace so that the JSON reader finds them.
namespace engine::scene {

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Keyframe, time, value, inTangent, outTangent)

inline void to_json(nlohmann::json& j, const AnimationCurve& curve) {
  j = nlohmann::json{{"keys", curve.keys()}};
}

inline void from_json(const nlohmann::json& j, AnimationCurve& curve) {
  curve = AnimationCurve(j.value("keys", std::vector<Keyframe>{}));
}

}  // namespace engine::scene
