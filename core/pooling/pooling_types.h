#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::pooling {

// Registers the poolable scene components with the scene reader.
void RegisterPoolingTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::pooling
