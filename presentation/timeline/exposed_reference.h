#pragma once

#include <string>

#include "engine/scene/object.h"

namespace engine::scene {
class Transform;
}

namespace tarnwell::timeline {

// The transform a clip's named scene reference stands for, through the graph's resolver (the
// timeline player); none when the name is empty or resolves to nothing. A game object stands
// for its transform.
engine::scene::Ref<engine::scene::Transform> ResolveTransform(
    const engine::scene::Ref<engine::scene::Object>& resolver, const std::string& name);

// The bound object as a transform, or none when it is none or something else.
engine::scene::Ref<engine::scene::Transform> AsTransform(
    const engine::scene::Ref<engine::scene::Object>& bound);

}  // namespace tarnwell::timeline
