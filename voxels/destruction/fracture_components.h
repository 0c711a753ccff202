#pragma once

#include "engine/scene/object.h"

namespace quillast::voxel_engine::destructions {
class VoxelsFractureObject;
}

namespace tarnwell::core::ecs::destruction {

// The entity's scene object breaks into debris.
struct FractureComp {
  engine::scene::Ref<quillast::voxel_engine::destructions::VoxelsFractureObject> FractureObject;
};

}  // namespace tarnwell::core::ecs::destruction
