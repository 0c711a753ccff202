#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Layer names and numbers belong to the scene (engine::scene::LayerMask); this header holds the
// project's named physics layers and the collision matrix between layers.
namespace engine::physics {

inline constexpr int kLayerCount = 32;

// The project's layers. Scene assets store these numbers on each object; the game looks them up
// by name through engine::scene::LayerMask once NameProjectLayers() has run (the physics system
// runs it when it is made).
//
//   0 "Default"   1 "TransparentFX"   2 "Ignore Raycast"   4 "Water"   5 "UI"
//   6 "Traffic"   7 "NPC"   8 "RagDolls"   9 "NPC_Passive"   10 "Boat"   11 "Destructibles"
//  12 "Road"     13 "Player"   14 "Dead"   15 "FractureObjects"
const std::array<std::string_view, kLayerCount>& ProjectLayerNames();
void NameProjectLayers();

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;
// Everything but "Ignore Raycast": what casts use when the caller gives no mask.
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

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

// The project's pairs that never collide: ragdoll bones ("RagDolls") pass through the capsules of
// the figures that carry them ("NPC", "NPC_Passive", "Player", "Dead"). The physics system
// applies them when it is made.
void IgnoreProjectLayerPairs(CollisionMatrix& matrix);

}  // namespace engine::physics
