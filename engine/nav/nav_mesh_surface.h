#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/nav/nav_mesh_data.h"
#include "engine/scene/component.h"

namespace engine::serial {
template <class T>
class Fields;
}

namespace engine::nav {

// Gives its object and everything below it one area in the navigation mesh bake, or leaves
// them out of it (things that move, like parked cars); the nearest modifier above a mesh wins.
class NavMeshModifier final : public scene::Component {
 public:
  static void DeclareFields(serial::Fields<NavMeshModifier>& fields);
  int Area() const { return area_; }
  void SetArea(int area) { area_ = area; }
  bool Ignore() const { return ignore_; }
  void SetIgnore(bool ignore) { ignore_ = ignore; }

 private:
  int area_ = 0;
  bool ignore_ = false;
};

// The navigation mesh of a level: the drawn meshes of the objects at and below this one are its
// geometry, each in the area of its nearest NavMeshModifier (defaultArea without one). Objects
// switched off count too: the level switches things off while they are out of sight, and the
// mesh (and so the asset it is checked against) must not depend on where the player stands.
// For the same reason an object below the surface when it woke (the level's load) counts where it
// stood then: a prop nudged in the first frames does not change the mesh.
// BuildNavMesh takes the baked asset when one is named and it was baked from this very geometry
// and these settings; a missing, damaged or mismatched asset is logged as an error naming the
// file and the fault, and the mesh is baked from the geometry instead. The mesh goes to the
// world's navigation system. With buildOnLoad the surface does this by itself once the level's
// meshes are made (they are filled in over the first frames), or after kLoadWaitFrames frames
// with whatever geometry there is by then.
class NavMeshSurface final : public scene::Behaviour {
 public:
  static void DeclareFields(serial::Fields<NavMeshSurface>& fields);

  // Resource path of the baked asset (a ".bytes" file); empty: always bake.
  const std::string& Asset() const { return asset_; }
  void SetAsset(std::string path) { asset_ = std::move(path); }
  int DefaultArea() const { return defaultArea_; }
  void SetDefaultArea(int area) { defaultArea_ = area; }
  NavMeshBuildSettings& Settings() { return settings_; }
  const NavMeshBuildSettings& Settings() const { return settings_; }

  // The geometry as the bake sees it, in world space, in hierarchy order.
  std::vector<NavMeshBuildSource> CollectSources() const;
  // Loads or bakes the mesh (above) and installs it; returns it.
  std::shared_ptr<NavMeshData> BuildNavMesh();
  // Whether the last BuildNavMesh took the asset (false: it baked).
  bool UsedAsset() const { return usedAsset_; }
  bool BuildOnLoad() const { return buildOnLoad_; }
  void SetBuildOnLoad(bool build) { buildOnLoad_ = build; }
  bool Built() const { return built_; }
  static constexpr int kLoadWaitFrames = 300;

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::shared_ptr<NavMeshData> LoadAsset(std::uint64_t fingerprint) const;
  bool GeometryReady() const;

  std::string asset_;
  int defaultArea_ = 0;
  NavMeshBuildSettings settings_;
  bool usedAsset_ = false;
  bool buildOnLoad_ = false;
  bool built_ = false;
  int waited_ = 0;
  // World poses of the meshes below at wake-up, by filter instance id.
  std::unordered_map<int, glm::mat4> loadedPoses_;
};

}  // namespace engine::nav
