#pragma once

#include <vector>

#include "tools/voxelgen/humanoid.h"
#include "tools/voxelgen/voxelgen.h"

namespace tarnwell::tools::voxelgen {

// Item voxels are kItemVoxel metres.
inline constexpr float kItemVoxel = 0.1f;

// The dropped items' models: a bundle of banknotes and a lottery ticket.
std::vector<ShippedModel> ItemModels();
// Their templates (Prefabs/Items/<item>): a small body that falls to the ground, a collectible
// that stays 0.2 s after its pickup, and the pickup number "Prefabs/UI/CollectItemNumber": a
// world-space "+N" facing the camera that rises and fades for a second, then goes.
std::vector<ShippedDocument> ItemDocuments();

}  // namespace tarnwell::tools::voxelgen
