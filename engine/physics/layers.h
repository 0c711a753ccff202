#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::physics {

// The project's 32 physics layers. Numbers are what scene assets store on each object; names are
// what the game looks up. Unnamed layers have an empty name.
//
//   0 "Default"         1 "TransparentFX"   2 "Ignore Raycast"   4 "Water"   5 "UI"
//   6 "Traffic"         7 "NPC"             8 "RagDolls"         9 "NPC_Passive"
//  10 "Boat"           11 "Destructibles"  12 "Road"            13 "Player"  14 "Dead"
//  15 "FractureObjects"
inline constexpr int kLayerCount = 32;

class LayerMask {
 public:
  // -1 for an unknown or empty name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or a number outside 0..31.
  static std::string_view LayerToName(int layer);
  // Bits of the named layers; unknown names add nothing.
  static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

  static constexpr std::uint32_t kAllLayers = 0xffffffffu;
  // Everything but "Ignore Raycast": what queries use when the caller gives no mask.
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
};

// Which pairs of layers collide. Symmetric; every pair collides until told otherwise.
class CollisionMatrix {
 public:
  CollisionMatrix();
  // Throws std::out_of_range for a layer outside 0..31.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool Collides(int layerA, int layerB) const {
    return (rows_[static_cast<unsigned>(layerA) & 31u] >> (static_cast<unsigned>(layerB) & 31u)) &
           1u;
  }
  // The layers that collide with the given one.
  std::uint32_t CollisionMask(int layer) const { return rows_[static_cast<unsigned>(layer) & 31u]; }

 private:
  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace engine::physics
