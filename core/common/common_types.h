#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::common {

// Registers the links of the shared records and the object factory with the scene reader.
void RegisterCommonTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::common
