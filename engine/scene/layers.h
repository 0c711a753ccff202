#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::scene {

// The project's 32 layers by number and by name. The first ones are fixed by the engine; the
// game names the others once at start-up.
class LayerMask {
 public:
  static constexpr int kCount = 32;

  // The layer's number, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Names a layer (indices 0..31). Throws for an index out of range.
  static void SetLayerName(int layer, std::string name);
};

}  // namespace engine::scene
