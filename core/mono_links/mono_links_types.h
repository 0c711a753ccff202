#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core::ecs::mono_links {

// Registers the entity component and the collider entity component with the scene reader.
void RegisterMonoLinkTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core::ecs::mono_links
