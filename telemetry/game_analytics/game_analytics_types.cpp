/*
 * Registers the component under a fixed name, by which the type registry knows it.
 */
#include "telemetry/game_analytics/game_analytics_types.h"

#include "engine/serial/type_registry.h"
#include "telemetry/game_analytics/device_analytics.h"

namespace tarnwell::analytics {

void RegisterGameAnalyticsTypes(engine::serial::TypeRegistry& registry) {
  registry.Register<DeviceAnalytics>("DeviceAnalytics");
}

}  // namespace tarnwell::analytics
