#pragma once

namespace tarnwell::core::ecs::analytics {

// The entity died; its death is reported once.
struct DeathAnalyticsComp {};

}  // namespace tarnwell::core::ecs::analytics
