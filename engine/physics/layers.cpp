/*
 * Holds the project's layer names and a symmetric matrix of colliding layers, one 32-bit row per
 * layer with a bit for each partner.
 */
#include "engine/physics/layers.h"

#include <stdexcept>
#include <string>

#include "engine/scene/layers.h"

namespace engine::physics {

namespace {

void CheckLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("physics layer " + std::to_string(layer) + " outside 0..31");
  }
}

}  // namespace

const std::array<std::string_view, kLayerCount>& ProjectLayerNames() {
  // Slots 16 to 31 have no initialiser and are empty like slot 3; NameProjectLayers leaves the
  // scene's names for those alone.
  static constexpr std::array<std::string_view, kLayerCount> kNames = {
      "Default", "TransparentFX",  "Ignore Raycast", "",     "Water",         "UI",   "Traffic",
      "NPC",     "RagDolls",       "NPC_Passive",    "Boat", "Destructibles", "Road", "Player",
      "Dead",    "FractureObjects"};
  return kNames;
}

void NameProjectLayers() {
  const auto& names = ProjectLayerNames();
  for (int i = 0; i < kLayerCount; ++i) {
    const auto name = names[static_cast<std::size_t>(i)];
    if (!name.empty()) scene::LayerMask::SetLayerName(i, std::string(name));
  }
}

void IgnoreProjectLayerPairs(CollisionMatrix& matrix) {
  // This number and the four below are indexes into kNames and must change with it.
  constexpr int kRagDolls = 8;
  for (int figure : {7, 9, 13, 14}) matrix.IgnoreLayerCollision(kRagDolls, figure);
}

CollisionMatrix::CollisionMatrix() {
  rows_.fill(kAllLayers);
}

void CollisionMatrix::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  const std::uint32_t bitA = 1u << layerA;
  const std::uint32_t bitB = 1u << layerB;
  // Both rows change so that Collides answers the same in either order: ignoring 8 with 7 clears
  // bit 7 in row 8 and bit 8 in row 7.
  auto& rowA = rows_[static_cast<std::size_t>(layerA)];
  auto& rowB = rows_[static_cast<std::size_t>(layerB)];
  if (ignore) {
    rowA &= ~bitB;
    rowB &= ~bitA;
  } else {
    rowA |= bitB;
    rowB |= bitA;
  }
}

bool CollisionMatrix::GetIgnoreLayerCollision(int layerA, int layerB) const {
  // Collides masks its arguments with 31, so without these checks layer 32 would be read as layer
  // 0.
  CheckLayer(layerA);
  CheckLayer(layerB);
  return !Collides(layerA, layerB);
}

}  // namespace engine::physics
