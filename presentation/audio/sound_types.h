#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::sound {

// Registers the sound controller, the sound behaviours, the engine's sound components and the
// haptic preset player.
void RegisterSoundTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::sound
