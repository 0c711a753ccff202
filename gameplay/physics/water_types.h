#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::water {

// Registers the water volume, floating bodies and the centre-of-mass mover for scene files.
void RegisterWaterTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::water
