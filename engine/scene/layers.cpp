/*
 * Keeps one process-wide table of layer names behind a mutex and translates between names, numbers
 * and bit masks. GetMask looks up each name separately, so the lock is not held across the whole
 * list.
 */
#include "engine/scene/layers.h"

#include <array>
#include <mutex>
#include <stdexcept>

namespace engine::scene {
namespace {

struct LayerTable {
  std::mutex mutex;
  std::array<std::string, LayerMask::kCount> names{"Default", "TransparentFX", "Ignore Raycast",
                                                   "",        "Water",         "UI"};
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are stored as empty strings, so an empty name would otherwise match the first
  // of them.
  if (name.empty()) return -1;
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  for (int i = 0; i < kCount; ++i) {
    if (t.names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  // The name is copied while the lock is held, so a later rename does not affect the result.
  return t.names[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto n : names) {
    const int layer = NameToLayer(n);
    // Layer n sets bit n: "Default" (0) and "Water" (4) give 1 | 16 = 17.
    if (layer >= 0) mask |= 1 << layer;
  }
  return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
  }
  auto& t = Table();
  std::lock_guard lock(t.mutex);
  t.names[layer] = std::move(name);
}

}  // namespace engine::scene
