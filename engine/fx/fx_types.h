#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace engine::fx {

// Registers "ParticleSystem" with its "main" module fields for scene files.
void RegisterFxTypes(serial::TypeRegistry& registry);

}  // namespace engine::fx
