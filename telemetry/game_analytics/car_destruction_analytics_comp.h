#pragma once

namespace tarnwell::core::ecs::analytics {

// The car was destroyed; its destruction is reported once.
struct CarDestructionAnalyticsComp {};

}  // namespace tarnwell::core::ecs::analytics
