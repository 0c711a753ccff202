#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::core {

// Registers the small scene behaviours (billboards, rotation locks, circles, event relays,
// particle colours from meshes, texture scrolling, simple transform animations).
void RegisterSceneBehaviourTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::core
