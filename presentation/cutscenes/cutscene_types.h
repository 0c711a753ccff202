#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace tarnwell::cutscenes {

// Registers the cutscene and conversation components and windows for scenes and prefabs.
void RegisterCutsceneTypes(engine::serial::TypeRegistry& registry);

}  // namespace tarnwell::cutscenes
