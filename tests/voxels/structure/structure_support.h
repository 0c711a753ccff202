#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "tests/voxels/support/voxel_scene.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/structure/voxels_clusters_destruction_container.h"
#include "voxels/engine/structure/voxels_container_joint.h"
#include "voxels/engine/voxel_engine_config.h"

namespace quillast::voxel_engine::destructions::testing {

using engine::scene::Ref;

// A structure: a root object with a destructible root and a clusters container, and clusters
// laid out in voxel units below it, each with a static box collider over its grid.
struct Structure {
  voxel_engine::testing::VoxelScene& scene;
  Ref<engine::scene::GameObject> root;
  Ref<VoxelsClustersDestructionContainer> container;
  std::vector<Ref<DestructableVoxels>> clusters;

  Structure(voxel_engine::testing::VoxelScene& s, const std::string& name,
            engine::scene::Transform* parent = nullptr)
      : scene(s) {
    root = parent ? engine::scene::GameObject::Create(*parent, name)
                  : engine::scene::GameObject::Create(s.world, name);
    root->AddComponent<DestructableVoxelsRoot>();
  }

  // With `meshCollider` the cluster collides through its container's mesh, as in the game;
  // otherwise through a static box over its grid.
  Ref<DestructableVoxels> AddCluster(const std::string& name, glm::ivec3 at, glm::ivec3 size,
                                     float percent = 50.0f, bool meshCollider = false) {
    Ref<engine::scene::GameObject> go =
        engine::scene::GameObject::Create(root->GetTransform(), name);
    go->GetTransform().SetLocalPosition(glm::vec3(at));
    Ref<VoxelsContainer> grid =
        scene.AddContainer(*go, voxel_engine::testing::SolidGrid(size.x, size.y, size.z));
    if (meshCollider) {
      go->AddComponent<engine::physics::MeshCollider>();
    } else {
      Ref<engine::physics::BoxCollider> box = go->AddComponent<engine::physics::BoxCollider>();
      box->SetSize(glm::vec3(size));
      box->SetCenter(glm::vec3(size) * 0.5f);
    }
    Ref<DestructableVoxels> cluster = go->AddComponent<DestructableVoxels>();
    cluster->voxelsContainer = grid;
    cluster->collapsePercentsThresh = percent;
    clusters.push_back(cluster);
    return cluster;
  }

  // The clusters container, over nodes in the order of `clusters`; call after AddCluster.
  VoxelsClustersDestructionContainer& Graph(const std::vector<std::pair<int, int>>& links,
                                            const std::vector<int>& fixed = {}) {
    container = root->AddComponent<VoxelsClustersDestructionContainer>();
    for (const Ref<DestructableVoxels>& c : clusters) container->connections.emplace_back(c);
    for (auto [a, b] : links) {
      container->connections[a].connections.push_back(clusters[b]);
      container->connections[b].connections.push_back(clusters[a]);
    }
    for (int f : fixed) container->connections[f].isFixed = true;
    return *container;
  }

  bool Watching() const { return container && container->IsWatching(); }
};

}  // namespace quillast::voxel_engine::destructions::testing
