/*
 * Ties voxel structures and single objects to the destructible clusters that physics sphere
 * queries find around them, and lets go once these collapse. VoxelsContainerJoint waits for its
 * root, sorts the clusters in its spheres into own and held ones, and subscribes to their
 * integrity events, which either break the joint or wake a periodic check. VoxelsJoint works on
 * its own: a loop queries one sphere, publishes the result and queries again when something
 * changed. Handlers and coroutines in both capture the component itself, so subscriptions must be
 * removed and tokens cancelled before it goes away.
 */
#include "voxels/engine/structure/voxels_container_joint.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "voxels/engine/destruction/destructable_voxels.h"
#include "voxels/engine/structure/voxels_clusters_destruction_container.h"
#include "voxels/engine/voxel_engine_config.h"

namespace quillast::voxel_engine::destructions {

using engine::scene::Ref;
using engine::tasks::CancellationToken;

namespace {

// The destructible on a found collider's scene object, if any.
DestructableVoxels* ClusterOf(const Ref<engine::physics::Collider>& collider) {
  if (!collider) return nullptr;
  return collider->GetGameObject().GetComponent<DestructableVoxels>().Get();
}

template <class List>
bool Holds(const List& list, const DestructableVoxels* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

}  // namespace

VoxelsContainerJoint::VoxelsContainerJoint() = default;

// Takes over the editor settings alone. Clusters, subscriptions, the cancellation source and the
// flags start fresh, so the copy builds its own joint in its own Start.
VoxelsContainerJoint::VoxelsContainerJoint(const VoxelsContainerJoint& other)
    : engine::scene::Behaviour(other), joints(other.joints), parentOnlyMode(other.parentOnlyMode) {}

// Repeats OnDestroy for an object that goes away without that call; after OnDestroy the
// subscription list is already empty and nothing is unsubscribed twice.
VoxelsContainerJoint::~VoxelsContainerJoint() {
  _jointCts.Cancel();
  UnsubscribeFromConnectedClusters();
}

void VoxelsContainerJoint::Start() {
  _container = GetComponent<VoxelsClustersDestructionContainer>();
  _root = GetComponentInParent<DestructableVoxelsRoot>(true);
  InitFixationRoutineAsync(_jointCts.Token()).Forget();
}

void VoxelsContainerJoint::OnDestroy() {
  _jointCts.Cancel();
  UnsubscribeFromConnectedClusters();
}

engine::tasks::Task<> VoxelsContainerJoint::InitFixationRoutineAsync(
    CancellationToken cancellationToken) {
  // The ref is tested again after each frame, so a root destroyed during the wait ends the loop
  // instead of being dereferenced. With no root there is no wait.
  if (Ref<DestructableVoxelsRoot> root = _root) {
    while (root && !root->IsInitialized()) co_await engine::tasks::NextFrame(cancellationToken);
  }
  FixJoint();
  _isInitialized = true;
}

void VoxelsContainerJoint::WorldSphere(const JointData& joint, glm::vec3& pos, float& rad) const {
  const engine::scene::Transform& t = GetTransform();
  pos = t.TransformPoint(joint.Center);
  // The radius follows the x scale alone, while the centre goes through the whole transform:
  // Radius 2 under a world scale of (3, 1, 1) gives 6.
  rad = joint.Radius * t.LossyScale().x;
}

int VoxelsContainerJoint::Overlap(glm::vec3 pos, float rad) {
  // One buffer serves every query of this joint, so a result must be read before the next Overlap
  // call. Entries past the returned count may stem from an earlier sphere.
  if (_colliders.size() != static_cast<size_t>(CheckCollidersCount)) {
    _colliders.assign(CheckCollidersCount, nullptr);
  }
  return engine::physics::PhysicsSystem::For(GetWorld())
      .OverlapSphereNonAlloc(pos, rad, _colliders, engine::physics::kAllLayers,
                             engine::physics::QueryTriggerInteraction::Ignore);
}

void VoxelsContainerJoint::FixJoint() {
  for (const JointData& joint : joints) {
    glm::vec3 pos;
    float rad;
    WorldSphere(joint, pos, rad);
    if (parentOnlyMode) {
      JoinToParentContainer(pos, rad);
    } else {
      JoinToAllContainers(pos, rad);
    }
  }
}

void VoxelsContainerJoint::JoinToParentContainer(glm::vec3 pos, float rad) {
  Join(pos, rad, true);
}

void VoxelsContainerJoint::JoinToAllContainers(glm::vec3 pos, float rad) {
  Join(pos, rad, false);
}

// Sorts the clusters of one sphere. A cluster known to this container is marked fixed and goes to
// the own list; another one is held if any structure will do or the parent container has it. For
// colliders A, A, B, with A own and B in the parent, added ends as A, B and two subscriptions are
// made.
void VoxelsContainerJoint::Join(glm::vec3 pos, float rad, bool parentOnly) {
  const int found = Overlap(pos, rad);
  // Stays null in parent mode when no container lies above; then only own clusters are taken.
  VoxelsClustersDestructionContainer* parent = parentOnly ? FindParentContainer() : nullptr;
  std::vector<DestructableVoxels*> added;
  for (int i = 0; i < found; ++i) {
    DestructableVoxels* cluster = ClusterOf(_colliders[i]);
    if (!cluster) continue;
    // Tested inside the loop, so a joint whose spheres reach no cluster does not throw.
    if (!_container) {
      throw std::logic_error("VoxelsContainerJoint " + GetGameObject().Path() +
                             ": no VoxelsClustersDestructionContainer on its object");
    }
    // A cluster with several colliders in the sphere is taken once.
    if (ClustersConnectionData* node = _container->GetClusterConnections(cluster)) {
      node->isFixed = true;
      // The list spans all spheres of the joint, so a cluster reached by two spheres is also
      // entered and subscribed once.
      if (Holds(_selfConnectedClusters, cluster)) continue;
      _selfConnectedClusters.emplace_back(cluster);
    } else if (!parentOnly || (parent && parent->ContainsCluster(cluster))) {
      if (Holds(_connectedClusters, cluster)) continue;
      _connectedClusters.emplace_back(cluster);
    } else {
      continue;
    }
    added.push_back(cluster);
  }
  for (DestructableVoxels* cluster : added) SubscribeVoxelsIntegrityChange(*cluster);
}

// The search begins one level up, which keeps the container on the joint's own object from being
// found as its own parent. An object without a parent yields null.
VoxelsClustersDestructionContainer* VoxelsContainerJoint::FindParentContainer() const {
  engine::scene::Transform* parent = GetTransform().Parent();
  if (!parent) return nullptr;
  return parent->GetGameObject()
      .GetComponentInParent<VoxelsClustersDestructionContainer>(true)
      .Get();
}

void VoxelsContainerJoint::SubscribeVoxelsIntegrityChange(DestructableVoxels& destructableVoxels) {
  // The returned id is the key for removing the handler, so it is stored together with its
  // cluster.
  const auto id = destructableVoxels.IntegrityChanged.Subscribe(
      [this](DestructableVoxels& cluster) { HandleConnectionIntegrityChange(cluster); });
  _subscriptions.push_back(Subscription{Ref<DestructableVoxels>(&destructableVoxels), id});
}

// Called from within the cluster's own IntegrityChanged handler, so the event has to allow a
// handler to be removed while it is being raised.
void VoxelsContainerJoint::Unsubscribe(DestructableVoxels& cluster) {
  for (auto it = _subscriptions.begin(); it != _subscriptions.end();) {
    if (it->cluster == &cluster) {
      cluster.IntegrityChanged.Unsubscribe(it->id);
      it = _subscriptions.erase(it);
    } else {
      ++it;
    }
  }
}

// Receives events from own and held clusters alike. A collapsed own cluster loses its subscription
// but is not in the held list, so that list stays as it is. With two held clusters, the first
// collapse leaves one and marks the connection dirty; the second leaves none and breaks the joint.
void VoxelsContainerJoint::HandleConnectionIntegrityChange(DestructableVoxels& connectedCluster) {
  if (connectedCluster.IsCollapsed()) {
    Unsubscribe(connectedCluster);
    auto it = std::find(_connectedClusters.begin(), _connectedClusters.end(), &connectedCluster);
    if (it != _connectedClusters.end()) _connectedClusters.erase(it);
  }
  if (!_connectedClusters.empty()) {
    _isConnectionDirty = true;
    // The flag is not reset, so one check task at most is started per joint; later events merely
    // set the dirty mark that the task polls. With the setting off, the joint breaks just when the
    // held list is empty.
    if (VoxelEngineConfig::RunJointsCheckTask() && !_isConnectionCheckTaskRun) {
      _isConnectionCheckTaskRun = true;
      CheckConnectionAsync(_jointCts.Token()).Forget();
    }
  } else {
    BreakJoint();
  }
}

engine::tasks::Task<> VoxelsContainerJoint::CheckConnectionAsync(
    CancellationToken cancellationToken) {
  const Ref<VoxelsClustersDestructionContainer> parent =
      parentOnlyMode ? Ref<VoxelsClustersDestructionContainer>(FindParentContainer()) : nullptr;
  // Outside parentOnlyMode there is no parent to compare with, and any standing cluster that is
  // not the container's own counts as the other side.
  const bool anyParent = !parent;
  while (!cancellationToken.IsCancellationRequested()) {
    if (!_isConnectionDirty) {
      co_await engine::tasks::Delay(CheckConnectionDelta, cancellationToken);
      continue;
    }
    // Cleared before the spheres are examined, so a change that arrives while the check is
    // suspended sets it again and causes another pass.
    _isConnectionDirty = false;
    co_await engine::tasks::NextFrame(cancellationToken);
    bool valid = false;
    for (const JointData& joint : joints) {
      glm::vec3 pos;
      float rad;
      WorldSphere(joint, pos, rad);
      const int found = Overlap(pos, rad);
      bool own = false;
      bool other = false;
      for (int i = 0; i < found; ++i) {
        DestructableVoxels* cluster = ClusterOf(_colliders[i]);
        if (!cluster || cluster->IsCollapsed()) continue;
        if (_container && _container->ContainsCluster(cluster)) {
          own = true;
        } else if (anyParent || (parent && parent->ContainsCluster(cluster))) {
          other = true;
        }
      }
      // Both sides must meet in the same sphere. If sphere 1 finds only own clusters and sphere 2
      // finds own and other ones, the joint holds because of sphere 2; own in one and other in the
      // next would not do.
      valid = found > 0 && own && other;
      if (valid) break;
      // Spreads the spheres over frames. The shared collider buffer has been read completely by
      // now, so another Overlap call during the pause does no harm.
      co_await engine::tasks::NextFrame(cancellationToken);
    }
    if (valid) {
      co_await engine::tasks::Delay(CheckConnectionDelta, cancellationToken);
      continue;
    }
    BreakJoint();
    co_return;
  }
}

// Covers the subscriptions to own clusters too. Clusters that no longer exist resolve to null and
// are skipped.
void VoxelsContainerJoint::UnsubscribeFromConnectedClusters() {
  for (const Subscription& s : _subscriptions) {
    if (DestructableVoxels* cluster = s.cluster.Get()) cluster->IntegrityChanged.Unsubscribe(s.id);
  }
  _subscriptions.clear();
}

// Unsubscribes first, so that collapses set off by BreakFixedConnections do not come back into the
// integrity handler. The cancel at the end stops a check loop that is still waiting.
void VoxelsContainerJoint::BreakJoint() {
  UnsubscribeFromConnectedClusters();
  _isBroken = true;
  if (_container) _container->BreakFixedConnections();
  _jointCts.Cancel();
}

VoxelsJoint::VoxelsJoint() : _overlapColliders(FixationCollidersCount) {}

// The copy gets its own query buffer and empty events, so listeners of the original do not hear
// from it.
VoxelsJoint::VoxelsJoint(const VoxelsJoint& other)
    : engine::scene::Behaviour(other),
      fixationRadius(other.fixationRadius),
      center(other.center),
      disableOnFixationBreak(other.disableOnFixationBreak),
      _overlapColliders(FixationCollidersCount) {}

VoxelsJoint::~VoxelsJoint() {
  if (_lifetimeCts) _lifetimeCts->Cancel();
  DetachFromFixations();
}

// Cancels the loop of an earlier enable before starting a new one with a fresh source, so two
// loops do not update the same lists.
void VoxelsJoint::OnEnable() {
  if (_lifetimeCts) _lifetimeCts->Cancel();
  _lifetimeCts.emplace();
  UpdateFixationsAsync(_lifetimeCts->Token()).Forget();
}

// Stops the loop but keeps the subscriptions; the next UpdateFixations or OnDestroy removes them.
void VoxelsJoint::OnDisable() {
  if (_lifetimeCts) _lifetimeCts->Cancel();
}

void VoxelsJoint::OnDestroy() {
  DetachFromFixations();
}

// Fixation i belongs to subscription i, so this must run before _fixations is cleared or refilled.
void VoxelsJoint::DetachFromFixations() {
  for (size_t i = 0; i < _fixations.size() && i < _fixationSubscriptions.size(); ++i) {
    if (DestructableVoxels* f = _fixations[i].Get())
      f->IntegrityChanged.Unsubscribe(_fixationSubscriptions[i]);
  }
  _fixationSubscriptions.clear();
}

// Only leaves a mark. The loop does the new query, so several events between two polls cost one
// query.
void VoxelsJoint::HandleFixationIntegrityChange(DestructableVoxels&) {
  _isDirty = true;
}

void VoxelsJoint::UpdateFixations() {
  DetachFromFixations();
  _fixations.clear();
  const int found =
      engine::physics::PhysicsSystem::For(GetWorld())
          .OverlapSphereNonAlloc(GetTransform().TransformPoint(center), fixationRadius,
                                 _overlapColliders, engine::physics::kAllLayers,
                                 engine::physics::QueryTriggerInteraction::UseGlobal);
  for (int i = 0; i < found; ++i) {
    DestructableVoxels* cluster = ClusterOf(_overlapColliders[i]);
    if (cluster && !cluster->IsCollapsed()) _fixations.emplace_back(cluster);
  }
  if (found > 0) {
    for (const Ref<DestructableVoxels>& f : _fixations) {
      _fixationSubscriptions.push_back(f->IntegrityChanged.Subscribe(
          [this](DestructableVoxels& c) { HandleFixationIntegrityChange(c); }));
    }
  }
  _isDirty = false;
}

engine::tasks::Task<> VoxelsJoint::UpdateFixationsAsync(CancellationToken cancellationToken) {
  while (!cancellationToken.IsCancellationRequested()) {
    UpdateFixations();
    co_await engine::tasks::Delay(FixationUpdateTimeSpan, cancellationToken);
    const bool wasFixed = _isFixed;
    // The state is published one delay after the query it rests on.
    _isFixed = !_fixations.empty();
    FixationUpdated.Invoke();
    // Only the step from fixed to not fixed counts as a break. An object that has not found
    // anything yet goes on querying without raising FixationBroken. After a break the loop ends,
    // and OnEnable is what starts it again.
    if (wasFixed && !_isFixed) {
      if (disableOnFixationBreak) GetGameObject().SetActive(false);
      FixationBroken.Invoke();
      co_return;
    }
    // While fixed, the sphere is left alone until a fixation reports a change or MarkDirty is
    // called; while not fixed, each turn queries anew.
    if (_isFixed) {
      while (!_isDirty) co_await engine::tasks::Delay(FixationUpdateTimeSpan, cancellationToken);
    }
  }
}

}  // namespace quillast::voxel_engine::destructions
