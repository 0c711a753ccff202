#pragma once

#include <memory>

#include "voxels/engine/destructions/damage_data.h"

namespace quillast::voxel_engine::destructions {

class DestructableVoxels;

// What a Damaged handler learns: which destructible was damaged, and by which request.
class DamageEventData {
 public:
  DamageEventData(DestructableVoxels* voxels, std::shared_ptr<const IDamageData> damageData)
      : voxels_(voxels), damageData_(std::move(damageData)) {}

  DestructableVoxels* Voxels() const { return voxels_; }
  const IDamageData& DamageData() const { return *damageData_; }
  const std::shared_ptr<const IDamageData>& DamageDataPtr() const { return damageData_; }

 private:
  DestructableVoxels* voxels_;
  std::shared_ptr<const IDamageData> damageData_;
};

}  // namespace quillast::voxel_engine::destructions
