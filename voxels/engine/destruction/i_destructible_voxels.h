#pragma once

#include <cstdint>

namespace quillast::voxel_engine::destructions {

// What the game reads of anything made of voxels that can be destroyed: destructible voxels and
// fracture objects alike.
class IDestructibleVoxels {
 public:
  virtual ~IDestructibleVoxels() = default;
  virtual bool IsInitialized() const = 0;
  virtual int32_t InitialVoxelsCount() const = 0;
  virtual int32_t VoxelsCount() = 0;
  virtual void Recover() = 0;
};

// The collider a destructible gets when it becomes physical.
enum class DestructionColliderType : uint8_t { ConvexMesh = 0, Box = 1 };

}  // namespace quillast::voxel_engine::destructions
