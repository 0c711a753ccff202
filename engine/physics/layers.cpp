#include "engine/physics/layers.h"

#include <stdexcept>

namespace engine::physics {

namespace {

constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
    "Default", "TransparentFX",  "Ignore Raycast", "",     "Water",         "UI",   "Traffic",
    "NPC",     "RagDolls",       "NPC_Passive",    "Boat", "Destructibles", "Road", "Player",
    "Dead",    "FractureObjects"};

void CheckLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) {
    throw std::out_of_range("physics layer " + std::to_string(layer) + " outside 0..31");
  }
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (kLayerNames[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return kLayerNames[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (auto name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

CollisionMatrix::CollisionMatrix() {
  rows_.fill(LayerMask::kAllLayers);
}

void CollisionMatrix::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  CheckLayer(layerA);
  CheckLayer(layerB);
  const std::uint32_t bitA = 1u << layerA;
  const std::uint32_t bitB = 1u << layerB;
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
  CheckLayer(layerA);
  CheckLayer(layerB);
  return !Collides(layerA, layerB);
}

}  // namespace engine::physics
