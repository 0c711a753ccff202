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

}  // namespace tarnwell::core::ecs::destruction
