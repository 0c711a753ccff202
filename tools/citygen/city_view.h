#pragma once

#include "engine/scene/object.h"
#include "tools/citygen/citygen.h"

namespace engine::render {
class Camera;
}
namespace engine::scene {
class World;
}

namespace tarnwell::tools::citygen {

// Puts the city's models into `world` as drawn objects, meshed straight from the generated grids
// (no assets are read), one object per placement.
void PlaceCityMeshes(engine::scene::World& world, const City& city);

// A camera at the city's default view.
engine::scene::Ref<engine::render::Camera> AddCityCamera(engine::scene::World& world,
                                                         const City& city);

}  // namespace tarnwell::tools::citygen
