#include "app/component_types.h"

#include "app/city_level.h"

#include "engine/camera/camera_types.h"
#include "engine/render/render_types.h"
#include "engine/serial/type_registry.h"

namespace tarnwell::app {

void RegisterComponentTypes(engine::serial::TypeRegistry& registry) {
  engine::render::RegisterRenderTypes(registry);
  engine::camera::RegisterCameraTypes(registry);
  // Last: it only fills in what no area registered.
  RegisterCityLevelTypes(registry);
}

}  // namespace tarnwell::app
