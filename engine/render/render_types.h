#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace engine::render {

// Registers the scene component types of this area: "MeshFilter", "MeshRenderer", "Camera",
// "Light".
void RegisterRenderTypes(serial::TypeRegistry& registry);

}  // namespace engine::render
