#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "voxels/engine/destruction/voxels_event.h"

namespace quillast::voxel_engine::destructions {

class DestructableVoxels;

namespace jobs {
class CheckClustersConnectionJobsScheduler;
}

// One node of a structure's cluster graph: a cluster, whether it is anchored, and the clusters
// it touches. The graph is symmetric, and stays so as links are dropped.
class ClustersConnectionData {
 public:
  engine::scene::Ref<DestructableVoxels> root;
  bool isFixed = false;
  std::vector<engine::scene::Ref<DestructableVoxels>> connections;

  ClustersConnectionData() = default;
  explicit ClustersConnectionData(engine::scene::Ref<DestructableVoxels> rootCluster)
      : root(std::move(rootCluster)) {}

  DestructableVoxels* Root() const { return root.Get(); }
  bool IsFixed() const { return isFixed; }
  void SetIsFixed(bool value) { isFixed = value; }
  std::vector<engine::scene::Ref<DestructableVoxels>>& Connections() { return connections; }
};

// Holds a structure made of clusters together. When a cluster collapses, every neighbour that no
// longer reaches a fixed cluster through standing clusters collapses 200 ms later (and so on,
// one cluster further each time). A damaged cluster is re-tested after a delay: links to
// clusters its voxels no longer touch are dropped, and a cluster split in pieces collapses.
class VoxelsClustersDestructionContainer : public engine::scene::Behaviour {
 public:
  static constexpr int ClusterDestructionDelayMilliseconds = 200;

  // Set in the editor. The nodes must not be added or removed once the container has started.
  float connectionsUpdateDelay = 0.5f;
  bool updateConnectionsInRuntime = true;
  bool updateIntegrityInRuntime = true;
  std::vector<ClustersConnectionData> connections;

  VoxelsClustersDestructionContainer();
  VoxelsClustersDestructionContainer(const VoxelsClustersDestructionContainer& other);
  ~VoxelsClustersDestructionContainer() override;

  std::vector<ClustersConnectionData>& Connections() { return connections; }
  ClustersConnectionData* GetClusterConnections(const DestructableVoxels* cluster);
  bool ContainsCluster(const DestructableVoxels* cluster) const;
  bool IsNeighbours(const DestructableVoxels* a, const DestructableVoxels* b);
  // Every fixed node, in order, loses its anchor and its cluster collapses.
  void BreakFixedConnections();

  void HandleClusterDamage(DestructableVoxels& cluster);
  void CheckStructure(ClustersConnectionData* node, engine::tasks::CancellationToken token);
  bool CheckIfClusterConnected(DestructableVoxels* cluster,
                               std::vector<DestructableVoxels*>& processedClusters);
  static engine::tasks::Task<> CollapseWithDelayAsync(
      engine::scene::Ref<DestructableVoxels> neighbour, engine::tasks::CancellationToken token);
  engine::tasks::Task<> UpdateConnections(engine::scene::Ref<DestructableVoxels> cluster,
                                          engine::tasks::CancellationToken token);
  engine::tasks::Task<> UpdateConnectionsAsync(engine::scene::Ref<DestructableVoxels> cluster,
                                               engine::tasks::CancellationToken token);
  engine::tasks::Task<> UpdateIntegrity(engine::scene::Ref<DestructableVoxels> cluster,
                                        engine::tasks::CancellationToken token);

  // Whether a link re-test of the cluster is waiting or running.
  bool IsCheckingConnections(const DestructableVoxels* cluster) const {
    return Contains(_connectionsCheckQueue, cluster);
  }

  // Whether the container has subscribed to its clusters (after its joint, if any, was fixed).
  bool IsWatching() const { return _isWatching; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::tasks::Task<> InitAsync(engine::tasks::CancellationToken token);
  static bool Contains(const std::vector<DestructableVoxels*>& list, const DestructableVoxels* c);
  static void Remove(std::vector<DestructableVoxels*>& list, const DestructableVoxels* c);

  struct Subscription {
    engine::scene::Ref<DestructableVoxels> cluster;
    VoxelsEvent<DestructableVoxels&>::Subscription id;
  };

  std::vector<DestructableVoxels*> _integrityCheckQueue;
  std::vector<DestructableVoxels*> _connectionsCheckQueue;
  std::shared_ptr<jobs::CheckClustersConnectionJobsScheduler> _neighboursScheduler;
  engine::tasks::CancellationSource _lifetimeCts;
  std::vector<DestructableVoxels*> _processedClusters;
  std::vector<Subscription> _subscriptions;
  bool _isWatching = false;
};

}  // namespace quillast::voxel_engine::destructions
