/*
 * Collapses voxel clusters that lose their path to a fixed cluster. Once the joint is ready, each
 * live root's damage event leads to HandleClusterDamage: a collapsed cluster has its neighbours
 * searched for an anchor, while a standing one gets delayed link and integrity tests. The
 * coroutines share the node list, two queues of clusters under test and one cancellation source,
 * which OnDestroy cancels.
 */
#include "voxels/engine/structure/voxels_clusters_destruction_container.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/structure/check_clusters_connection_job.h"
#include "voxels/engine/structure/check_voxels_chunks_integrity_job.h"
#include "voxels/engine/structure/voxels_container_joint.h"
#include "voxels/engine/voxels_container.h"

namespace quillast::voxel_engine::destructions {

using engine::scene::Ref;
using engine::tasks::CancellationToken;

VoxelsClustersDestructionContainer::VoxelsClustersDestructionContainer() = default;

// A copy is a new, unstarted container over the same editor graph.
VoxelsClustersDestructionContainer::VoxelsClustersDestructionContainer(
    const VoxelsClustersDestructionContainer& other)
    : engine::scene::Behaviour(other),
      connectionsUpdateDelay(other.connectionsUpdateDelay),
      updateConnectionsInRuntime(other.updateConnectionsInRuntime),
      updateIntegrityInRuntime(other.updateIntegrityInRuntime),
      connections(other.connections) {}

VoxelsClustersDestructionContainer::~VoxelsClustersDestructionContainer() {
  // Destroying the object must also cancel the coroutines and drop handlers that capture `this`.
  // In a destructor the call binds to this class's own version, and a repeated call finds no
  // subscriptions left.
  OnDestroy();
}

bool VoxelsClustersDestructionContainer::Contains(const std::vector<DestructableVoxels*>& list,
                                                  const DestructableVoxels* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

void VoxelsClustersDestructionContainer::Remove(std::vector<DestructableVoxels*>& list,
                                                const DestructableVoxels* c) {
  // Compares addresses without dereferencing them, so a key whose cluster has since been destroyed
  // can still be taken out; an absent key is ignored.
  auto it = std::find(list.begin(), list.end(), c);
  if (it != list.end()) list.erase(it);
}

void VoxelsClustersDestructionContainer::Start() {
  // Created before InitAsync, because the handlers subscribed there can lead to
  // UpdateConnectionsAsync, which uses it.
  _neighboursScheduler = std::make_shared<jobs::CheckClustersConnectionJobsScheduler>();
  InitAsync(_lifetimeCts.Token()).Forget();
}

engine::tasks::Task<> VoxelsClustersDestructionContainer::InitAsync(CancellationToken token) {
  // The joint marks the clusters it anchors as fixed before the structure is watched.
  if (Ref<VoxelsContainerJoint> joint = GetComponent<VoxelsContainerJoint>()) {
    while (joint && !joint->IsInitialized()) co_await engine::tasks::NextFrame(token);
  }
  for (ClustersConnectionData& node : connections) {
    DestructableVoxels* root = node.Root();
    if (!root) {
      engine::scene::LogError("Connection root is null: " + GetGameObject().Name());
      continue;
    }
    const auto id = root->IntegrityChanged.Subscribe(
        [this](DestructableVoxels& cluster) { HandleClusterDamage(cluster); });
    // The id is kept beside a Ref, so OnDestroy can unsubscribe from clusters that still exist and
    // pass over the others.
    _subscriptions.push_back(Subscription{node.root, id});
  }
  _isWatching = true;
}

void VoxelsClustersDestructionContainer::OnDestroy() {
  _lifetimeCts.Cancel();
  for (const Subscription& s : _subscriptions) {
    if (DestructableVoxels* cluster = s.cluster.Get()) cluster->IntegrityChanged.Unsubscribe(s.id);
  }
  _subscriptions.clear();
}

ClustersConnectionData* VoxelsClustersDestructionContainer::GetClusterConnections(
    const DestructableVoxels* cluster) {
  for (ClustersConnectionData& node : connections) {
    // The null test keeps a null query from matching a node whose root is empty. The result points
    // into `connections`, and coroutines hold it across waits, so the node vector must not be
    // resized meanwhile.
    if (node.root == cluster && cluster != nullptr) return &node;
  }
  return nullptr;
}

bool VoxelsClustersDestructionContainer::ContainsCluster(const DestructableVoxels* cluster) const {
  if (!cluster) return false;
  return std::any_of(connections.begin(), connections.end(),
                     [cluster](const ClustersConnectionData& n) { return n.root == cluster; });
}

bool VoxelsClustersDestructionContainer::IsNeighbours(const DestructableVoxels* a,
                                                      const DestructableVoxels* b) {
  ClustersConnectionData* node = GetClusterConnections(a);
  if (!node) return false;
  // Only a's list is searched; the answer holds for both directions because the graph is
  // symmetric.
  return std::any_of(node->connections.begin(), node->connections.end(),
                     [b](const Ref<DestructableVoxels>& c) { return c == b && b != nullptr; });
}

void VoxelsClustersDestructionContainer::BreakFixedConnections() {
  for (size_t i = 0; i < connections.size(); ++i) {
    if (!connections[i].isFixed) continue;
    // Cleared before Collapse, so a search set off by the collapse no longer counts this node as
    // an anchor. Fixed nodes later in the list still count until their turn comes.
    connections[i].isFixed = false;
    if (DestructableVoxels* root = connections[i].Root()) root->Collapse();
  }
}

void VoxelsClustersDestructionContainer::HandleClusterDamage(DestructableVoxels& cluster) {
  const CancellationToken token = _lifetimeCts.Token();
  if (cluster.IsCollapsed()) {
    CheckStructure(GetClusterConnections(&cluster), token);
    return;
  }
  // A queued cluster already has a test pending, so a burst of damage starts one test rather than
  // one per hit.
  if (updateConnectionsInRuntime && !Contains(_connectionsCheckQueue, &cluster)) {
    UpdateConnections(Ref<DestructableVoxels>(&cluster), token).Forget();
  }
  if (updateIntegrityInRuntime && !Contains(_integrityCheckQueue, &cluster)) {
    UpdateIntegrity(Ref<DestructableVoxels>(&cluster), token).Forget();
  }
}

void VoxelsClustersDestructionContainer::CheckStructure(ClustersConnectionData* node,
                                                        CancellationToken token) {
  if (!node) return;
  for (size_t i = 0; i < node->connections.size(); ++i) {
    DestructableVoxels* c = node->connections[i].Get();
    if (!c || c->IsCollapsed()) continue;
    // Reset for each neighbour, since marks left by one search would hide paths from the next. The
    // search marks only clusters it steps onto, so its starting cluster has to be entered here.
    _processedClusters.clear();
    _processedClusters.push_back(c);
    if (!CheckIfClusterConnected(c, _processedClusters)) {
      CollapseWithDelayAsync(Ref<DestructableVoxels>(c), token).Forget();
    }
  }
}

bool VoxelsClustersDestructionContainer::CheckIfClusterConnected(
    DestructableVoxels* cluster, std::vector<DestructableVoxels*>& processedClusters) {
  // Depth first over standing clusters, with an explicit stack: a long chain of clusters must
  // not grow the call stack. The visiting order is that of the recursive search.
  struct Frame {
    ClustersConnectionData* node;
    size_t next;
  };
  ClustersConnectionData* start = GetClusterConnections(cluster);
  // A cluster without a node has no path to an anchor and counts as unconnected.
  if (!start) return false;
  if (start->isFixed) return true;
  std::vector<Frame> stack{{start, 0}};
  while (!stack.empty()) {
    // This reference goes stale once a frame is pushed, so the push stays the last step of the
    // loop. For a chain A-B-C with C fixed, a search from A pushes B, skips the link back to A,
    // and returns true at C. With B collapsed, A's frame runs out and the result is false.
    Frame& top = stack.back();
    if (top.next >= top.node->connections.size()) {
      stack.pop_back();
      continue;
    }
    DestructableVoxels* c = top.node->connections[top.next++].Get();
    if (!c || c->IsCollapsed() || Contains(processedClusters, c)) continue;
    processedClusters.push_back(c);
    ClustersConnectionData* node = GetClusterConnections(c);
    if (!node) continue;
    if (node->isFixed) return true;
    stack.push_back(Frame{node, 0});
  }
  return false;
}

engine::tasks::Task<> VoxelsClustersDestructionContainer::CollapseWithDelayAsync(
    Ref<DestructableVoxels> neighbour, CancellationToken token) {
  // The float divisor matters: 200 / 1000.0f is 0.2 seconds, where integer division would give 0.
  co_await engine::tasks::Delay(ClusterDestructionDelayMilliseconds / 1000.0f, token);
  if (token.IsCancellationRequested()) co_return;
  // The cluster may have been destroyed during the wait, so the Ref is tested again.
  if (neighbour) neighbour->Collapse();
}

engine::tasks::Task<> VoxelsClustersDestructionContainer::UpdateConnections(
    Ref<DestructableVoxels> cluster, CancellationToken token) {
  // Kept as a plain address because the Ref may read null after the wait, while the queue entry
  // still has to be found.
  DestructableVoxels* key = cluster.Get();
  _connectionsCheckQueue.push_back(key);
  co_await engine::tasks::Delay(connectionsUpdateDelay, token);
  co_await UpdateConnectionsAsync(cluster, token);
  if (token.IsCancellationRequested()) co_return;
  Remove(_connectionsCheckQueue, key);
}

engine::tasks::Task<> VoxelsClustersDestructionContainer::UpdateConnectionsAsync(
    Ref<DestructableVoxels> cluster, CancellationToken token) {
  ClustersConnectionData* node = GetClusterConnections(cluster.Get());
  if (!node) co_return;
  // This share of ownership keeps the scheduler alive while a test is suspended, even if the
  // container is destroyed.
  const std::shared_ptr<jobs::CheckClustersConnectionJobsScheduler> scheduler =
      _neighboursScheduler;
  // Walks backwards so that erasing a link does not shift those still to be tested: with links 0,
  // 1 and 2, dropping 2 leaves 1 and 0 in place.
  for (int i = static_cast<int>(node->connections.size()) - 1; i >= 0; --i) {
    if (!cluster || cluster->IsCollapsed()) break;
    // Another cluster's test can remove its link from this list during the await, so `i` may now
    // lie past the end.
    if (i >= static_cast<int>(node->connections.size())) continue;
    Ref<DestructableVoxels> neighbour = node->connections[i];
    if (!neighbour || neighbour->IsCollapsed()) continue;
    // False lets this job start without waiting for the scheduler's previous one.
    engine::tasks::Task<bool> test = scheduler->Run(*cluster, *neighbour, false);
    const bool connected = co_await test;
    if (token.IsCancellationRequested()) co_return;
    if (!connected && i < static_cast<int>(node->connections.size())) {
      // A link has to go from both nodes; left on one side, a search from there would still cross
      // it.
      if (ClustersConnectionData* other = GetClusterConnections(node->connections[i].Get())) {
        auto& back = other->connections;
        auto it = std::find(back.begin(), back.end(), cluster);
        if (it != back.end()) back.erase(it);
      }
      node->connections.erase(node->connections.begin() + i);
    }
  }
  CheckStructure(node, token);
}

engine::tasks::Task<> VoxelsClustersDestructionContainer::UpdateIntegrity(
    Ref<DestructableVoxels> cluster, CancellationToken token) {
  DestructableVoxels* key = cluster.Get();
  _integrityCheckQueue.push_back(key);
  co_await engine::tasks::Delay(connectionsUpdateDelay, token);
  Remove(_integrityCheckQueue, key);
  if (!cluster) co_return;
  // VoxelsCount is the size expected of an unbroken cluster: if it is 500 and the first piece
  // holds 480, the cluster is not whole and collapses.
  const bool whole = co_await jobs::VoxelsIntegrityJobsScheduler::Run(
      cluster->GetVoxelsContainer()->Data, cluster->VoxelsCount());
  if (token.IsCancellationRequested() || whole || !cluster) co_return;
  cluster->Collapse();
}

}  // namespace quillast::voxel_engine::destructions
