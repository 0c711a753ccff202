#pragma once

#include <cstdint>

#include "engine/scene/object.h"

namespace quillast::voxel_engine::destructions {
class VoxelsFractureObject;
}

namespace tarnwell::core::ecs::destruction {

// An entity whose scene object breaks into debris.
struct FractureComp {
  engine::scene::Ref<quillast::voxel_engine::destructions::VoxelsFractureObject> FractureObject;
};

// The radius within which the entity's body breaks fracture objects.
struct FractureDestructorComp {
  float Radius = 0;
};

}  // namespace tarnwell::core::ecs::destruction
