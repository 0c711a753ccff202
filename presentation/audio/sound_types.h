#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::sound {

// Registers the sound controller and the sound behaviours (and the engine's sound components).
void RegisterSoundTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::sound
