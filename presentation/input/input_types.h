#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::input {

// The on-screen stick, the gamepad, its layouts and the toggle control, by their scene names.
void RegisterInputTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::input
