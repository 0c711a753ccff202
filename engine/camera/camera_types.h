#pragma once

namespace engine::serial {
class TypeRegistry;
}

namespace engine::camera {

// Registers the scene component types of this area: "VirtualCamera", "CameraBrain",
// "CameraOffset", "ImpulseSource", "ImpulseListener".
void RegisterCameraTypes(serial::TypeRegistry& registry);

}  // namespace engine::camera
