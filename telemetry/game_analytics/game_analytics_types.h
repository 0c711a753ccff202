#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::analytics {

// The game analytics' scene components, for the scene reader.
void RegisterGameAnalyticsTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::analytics
