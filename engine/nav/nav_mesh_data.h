#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

class dtNavMesh;

namespace engine::nav {

// Areas are numbered 0 to kAreaCount - 1; area n is bit n of an area mask (the mesh's polygon
// flags, which Detour keeps in 16 bits).
inline constexpr int kAreaCount = 16;
inline constexpr int kAllAreas = -1;

// How the walkable surface is found in the geometry. Lengths in metres, the slope in degrees.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;    // walls are kept this far away
  float agentHeight = 2.0f;    // clearance needed above the floor
  float agentClimb = 0.6f;     // steps up to this high are walked over (a voxel of the city is 0.5)
  float agentSlope = 45.0f;    // steepest walkable floor
  float cellSize = 0.25f;      // horizontal sampling step
  float cellHeight = 0.1f;     // vertical sampling step
  int tileSize = 128;          // cells per tile side
  float minRegionArea = 2.0f;  // m²: smaller islands of floor are dropped
};

// One object's geometry in world space, with the area its walkable faces get. Faces wind
// clockwise seen from outside, as every mesh of the engine does: only faces seen from above
// are floor.
struct NavMeshBuildSource {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;  // three per triangle
  int area = 0;
};

// A navigation mesh that is damaged, or baked from other geometry than it is used for.
class NavMeshAssetError : public std::runtime_error {
 public:
  NavMeshAssetError(const std::string& file, const std::string& fault)
      : std::runtime_error("navigation mesh '" + file + "' is refused: " + fault) {}
};

// A baked navigation mesh: tiles of convex polygons over the floor of the geometry, each with
// the area of the object it came from. Built on any thread; used on the main thread.
class NavMeshData {
 public:
  NavMeshData();
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Bakes the sources. Throws std::invalid_argument for an area outside 0..kAreaCount-1, an
  // index naming no vertex or settings that cannot be sampled.
  static std::shared_ptr<NavMeshData> Build(std::span<const NavMeshBuildSource> sources,
                                            const NavMeshBuildSettings& settings);
  // Names the inputs of a bake: an asset is used only for the geometry and settings it was
  // baked from.
  static std::uint64_t Fingerprint(std::span<const NavMeshBuildSource> sources,
                                   const NavMeshBuildSettings& settings);

  // The asset form, and back. Read throws NavMeshAssetError naming `file` and the fault when
  // the bytes are damaged or their fingerprint is not `expectedFingerprint`.
  std::vector<std::uint8_t> Serialize() const;
  static std::shared_ptr<NavMeshData> Read(std::span<const std::uint8_t> bytes,
                                           const std::string& file,
                                           std::uint64_t expectedFingerprint);

  std::uint64_t SourceFingerprint() const { return fingerprint_; }
  int TileCount() const;
  int PolygonCount() const;
  // Polygons of one area.
  int PolygonCount(int area) const;

  dtNavMesh& Mesh() const { return *mesh_; }

 private:
  static constexpr int kMaxTileBits = 14;  // of Detour's 22 polygon reference bits
  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::uint64_t fingerprint_ = 0;
};

}  // namespace engine::nav
