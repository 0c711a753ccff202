#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::culling {

// Registers the culling components and the particle culling link for scene files.
void RegisterCullingTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::culling
