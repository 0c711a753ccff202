#pragma once

// How link values of the shared records are written in scenes and prefabs:
//   { "type": "HumanLink", "Value": { "PanicProbability": 0.3, "PanicTime": 4 } }
// Fields left out keep their defaults.

#include <nlohmann/json.hpp>

#include "core/common/common_components.h"
#include "core/mono_links/mono_entity.h"
#include "engine/serial/fields.h"

namespace tarnwell::core::ecs::common {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(HumanComp, PanicProbability, PanicTime)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReferenceIdComp, Id)
}  // namespace tarnwell::core::ecs::common

namespace tarnwell::core::ecs::common::parent {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConnectParentComp, parent)
}  // namespace tarnwell::core::ecs::common::parent

namespace tarnwell::core::ecs::lifetime {
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(LifetimeComp, lifetime)
}  // namespace tarnwell::core::ecs::lifetime
