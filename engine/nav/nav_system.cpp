/*
 * Runs one navigation system per world: it owns the mesh, a Detour query over it and the crowd
 * that moves agents. Systems enter a global registry when constructed, which is how For, Find and
 * the static NavMesh calls reach them. Components join through Add and get crowd members once a
 * mesh is set; Step then runs PreStep, the crowd update and PostStep each frame. SetData replaces
 * the mesh, and Rebuild makes a new crowd and places everyone again, so member indices last only
 * as long as the crowd they came from.
 */
#include "engine/nav/nav_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/nav/nav_impl.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine::nav {

using detail::NavImpl;

namespace {

// Holds plain pointers: the constructor adds a system and the destructor takes it out. The order
// is that of creation, which Current relies on.
std::vector<NavSystem*>& Registry() {
  static std::vector<NavSystem*> systems;
  return systems;
}

// The size of the query's search node pool. A search that uses it up ends early with a partial
// path.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathCorners = 512;
// Each end of a path may lie up to 2 m sideways and 4 m up or down from the mesh and still be
// snapped to it.
constexpr float kPathHalfExtents[3] = {2.0f, 4.0f, 2.0f};

template <class T>
void InsertById(std::vector<T*>& list, T* item) {
  // Ordering by instance id makes the order in which Rebuild places members independent of the
  // order in which they were enabled. An item already listed is not added twice.
  auto at = std::lower_bound(list.begin(), list.end(), item, [](const T* a, const T* b) {
    return a->GetInstanceID() < b->GetInstanceID();
  });
  if (at == list.end() || *at != item) list.insert(at, item);
}

}  // namespace

namespace detail {

dtQueryFilter FilterOf(int areaMask) {
  dtQueryFilter filter;
  // A polygon passes when its flags share a bit with the mask: 5 lets areas 0 and 2 through, -1
  // becomes 0xffff and lets all 16 through, and 0 lets none through.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

}  // namespace detail

NavSystem& NavSystem::For(scene::World& world) {
  if (NavSystem* found = Find(world)) return *found;
  auto owned = std::make_unique<NavSystem>(world);
  // The reference is taken before the move, which leaves owned empty. The world owns the system
  // from then on.
  NavSystem& system = *owned;
  world.AdoptAsset(std::move(owned));
  return system;
}

NavSystem* NavSystem::Find(const scene::World& world) {
  for (NavSystem* s : Registry()) {
    if (&s->scene_ == &world) return s;
  }
  return nullptr;
}

NavSystem* NavSystem::Current() {
  auto& all = Registry();
  return all.empty() ? nullptr : all.back();
}

NavSystem::NavSystem(scene::World& world) : scene_(world), impl_(std::make_unique<NavImpl>()) {
  if (Find(world)) throw std::logic_error("the world already has a navigation system");
  SetName("NavSystem");
  Registry().push_back(this);
  // After every Update callback and hook, before LateUpdate and the animators.
  stepHook_ = world.Loop().Add(
      scene::Phase::Update, "Navigation.Crowd", [this] { Step(scene_.GetTime().DeltaTime()); },
      1000);
}

NavSystem::~NavSystem() {
  std::erase(Registry(), this);
  // Components that outlive the system keep their settings and leave the crowd.
  for (NavMeshAgent* a : impl_->agents) {
    // The crowd goes away with impl_, so members need only be forgotten, not removed. The null
    // system_ keeps an obstacle's later OnDisable or destructor from calling into a dead system.
    a->system_ = nullptr;
    a->member_ = -1;
  }
  for (NavMeshObstacle* o : impl_->obstacles) {
    o->system_ = nullptr;
    o->memberCount_ = 0;
  }
}

void NavSystem::SetNavMeshData(std::shared_ptr<NavMeshData> data) {
  impl_->SetData(std::move(data));
}

const std::shared_ptr<NavMeshData>& NavSystem::Data() const {
  return impl_->data;
}

int NavSystem::AgentCount() const {
  return static_cast<int>(impl_->agents.size());
}

int NavSystem::ObstacleCount() const {
  return static_cast<int>(impl_->obstacles.size());
}

void NavSystem::Add(NavMeshAgent* agent) {
  // Listed before it is placed: if the crowd is full, placing triggers Rebuild, which places only
  // what the lists hold.
  InsertById(impl_->agents, agent);
  impl_->Place(*agent);
}

void NavSystem::Remove(NavMeshAgent* agent) {
  impl_->Unplace(*agent);
  std::erase(impl_->agents, agent);
}

void NavSystem::Add(NavMeshObstacle* obstacle) {
  InsertById(impl_->obstacles, obstacle);
  impl_->Place(*obstacle);
}

void NavSystem::Remove(NavMeshObstacle* obstacle) {
  impl_->Unplace(*obstacle);
  std::erase(impl_->obstacles, obstacle);
}

void NavSystem::Step(float dt) {
  // Without a mesh there is no crowd to step; a zero, negative or NaN time step is skipped as
  // well.
  if (!impl_->crowd || !(dt > 0.0f)) return;
  impl_->PreStep();
  impl_->crowd->update(dt, nullptr);
  impl_->PostStep(dt);
}

bool NavSystem::SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance,
                               int areaMask) const {
  if (hit) *hit = NavMeshHit{};
  const NavImpl& n = *impl_;
  // One NaN or infinite coordinate makes the whole sum non-finite, so a single test covers all
  // three.
  if (!n.query || !(maxDistance >= 0.0f) || !std::isfinite(source.x + source.y + source.z)) {
    return false;
  }
  // Search no wider than the mesh itself: an unlimited sample still looks at the mesh only.
  float extents[3];
  for (int i = 0; i < 3; ++i) {
    // With a mesh from x = 0 to 100 and the source at x = 30, reach is max(30, 70) + 1 = 71, so
    // even an infinite maxDistance gives a finite box.
    const float reach =
        std::max(std::abs(source[i] - n.meshMin[i]), std::abs(source[i] - n.meshMax[i])) + 1.0f;
    extents[i] = std::min(maxDistance, reach);
  }
  const dtQueryFilter filter = detail::FilterOf(areaMask);
  dtPolyRef ref = 0;
  float nearest[3];
  const float at[3] = {source.x, source.y, source.z};
  // Detour reports success with a zero reference when the box holds no fitting polygon, so both
  // are tested.
  if (dtStatusFailed(n.query->findNearestPoly(at, extents, &filter, &ref, nearest)) || !ref) {
    return false;
  }
  const glm::vec3 point = detail::ToGlm(nearest);
  const float distance = glm::distance(point, source);
  // The search volume is a box, whose corners lie beyond maxDistance: with 5, a point 4 m off
  // along both x and z is found but is 5.66 m away.
  if (distance > maxDistance) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  // This lookup does not validate the reference, which is fine only because it has just come from
  // a query on this same mesh.
  n.data->Mesh().getTileAndPolyByRefUnsafe(ref, &tile, &poly);
  const int area = poly->getArea();
  // The hit carries the area as a mask bit, so area 3 is reported as 8.
  if (hit) *hit = NavMeshHit{point, distance, area < kAreaCount ? 1 << area : 0, true};
  return true;
}

bool NavSystem::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                              NavMeshPath& path) const {
  path.ClearCorners();
  const NavImpl& n = *impl_;
  if (!n.query) return false;
  const dtQueryFilter filter = detail::FilterOf(areaMask);
  const float from[3] = {source.x, source.y, source.z};
  const float to[3] = {target.x, target.y, target.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // The statuses are not looked at: a search that fails or finds nothing leaves the reference at
  // 0, which is tested below.
  n.query->findNearestPoly(from, kPathHalfExtents, &filter, &startRef, start);
  n.query->findNearestPoly(to, kPathHalfExtents, &filter, &endRef, end);
  if (!startRef || !endRef) return false;

  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int polyCount = 0;
  const dtStatus status = n.query->findPath(startRef, endRef, start, end, &filter, polys.data(),
                                            &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // The path is partial when the target cannot be reached or the search runs out of room. The end
  // point then moves to the spot on the last polygon nearest to the target.
  const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
  if (partial) n.query->closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);

  std::vector<float> corners(kMaxPathCorners * 3);
  int cornerCount = 0;
  if (dtStatusFailed(n.query->findStraightPath(start, end, polys.data(), polyCount, corners.data(),
                                               nullptr, nullptr, &cornerCount, kMaxPathCorners)) ||
      cornerCount == 0) {
    return false;
  }
  path.corners.reserve(static_cast<std::size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i) path.corners.push_back(detail::ToGlm(&corners[i * 3]));
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit* hit, float maxDistance,
                             int areaMask) {
  // Uses the system created last among those alive. With several worlds, code that means a
  // particular one should go through NavSystem::Find.
  NavSystem* s = NavSystem::Current();
  if (!s) {
    if (hit) *hit = NavMeshHit{};
    return false;
  }
  return s->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(const glm::vec3& source, const glm::vec3& target, int areaMask,
                            NavMeshPath& path) {
  NavSystem* s = NavSystem::Current();
  if (!s) {
    path.ClearCorners();
    return false;
  }
  return s->CalculatePath(source, target, areaMask, path);
}

// ---------------------------------------------------------------------------------------------

namespace detail {

void NavImpl::SetData(std::shared_ptr<NavMeshData> mesh) {
  // Members are taken out while their crowd still exists. The crowd and query point into the old
  // mesh, so both go before data lets go of it.
  for (NavMeshAgent* a : agents) Unplace(*a);
  for (NavMeshObstacle* o : obstacles) Unplace(*o);
  crowd.reset();
  query.reset();
  data = std::move(mesh);
  if (!data) return;
  query.reset(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(&data->Mesh(), kQueryNodes))) {
    throw std::runtime_error("navigation: the mesh query could not be set up");
  }
  // The bounds start inside out so that the first tile sets both. If no tile has a header they
  // stay that way, and are set to the origin below.
  meshMin = glm::vec3(std::numeric_limits<float>::max());
  meshMax = glm::vec3(std::numeric_limits<float>::lowest());
  const dtNavMesh& m = data->Mesh();
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* tile = m.getTile(i);
    if (!tile || !tile->header) continue;
    meshMin = glm::min(meshMin, ToGlm(tile->header->bmin));
    meshMax = glm::max(meshMax, ToGlm(tile->header->bmax));
  }
  if (meshMin.x > meshMax.x) meshMin = meshMax = glm::vec3(0.0f);
  Rebuild(64);
}

void NavImpl::Rebuild(int minCapacity) {
  // The old crowd is dropped whole, so indices are simply forgotten; keeping one would make it
  // name a stranger in the new crowd.
  for (NavMeshAgent* a : agents) a->member_ = -1;
  for (NavMeshObstacle* o : obstacles) o->memberCount_ = 0;
  crowd.reset();
  used = 0;
  if (!data) return;
  int needed = static_cast<int>(agents.size()) + 1;
  for (NavMeshObstacle* o : obstacles) {
    float h;
    glm::vec4 circles[NavMeshObstacle::kMaxCircles];
    needed += o->Footprint(circles, NavMeshObstacle::kMaxCircles, &h);
  }
  // Capacity doubles from at least 64 until it is twice the need: 40 agents and 20 circles need
  // 61, and 64 < 122 gives 128. This headroom also keeps the placing below from filling the crowd
  // and starting another rebuild.
  capacity = std::max(minCapacity, 64);
  while (capacity < needed * 2) capacity *= 2;
  crowd.reset(dtAllocCrowd());
  // The max radius sets how far from the mesh a member may stand when placed (twice it).
  if (!crowd || !crowd->init(capacity, kPlaceHalfExtents[0] / 2.0f, &data->Mesh())) {
    throw std::runtime_error("navigation: the crowd could not be set up");
  }
  // Starts from Detour's values for avoidance profile 0 and changes only these four. The adaptive
  // numbers set how many velocities are tried per agent, and so the cost of avoidance.
  dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 7;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 3;
  crowd->setObstacleAvoidanceParams(0, &avoidance);
  // A new crowd has fresh filters, so the record of masks restarts with it. Slot 0 is every area,
  // the fallback of FilterSlot.
  filterMasks.assign(1, kAllAreas);
  for (NavMeshObstacle* o : obstacles) Place(*o);
  for (NavMeshAgent* a : agents) Place(*a);
}

int NavImpl::AddMember(const glm::vec3& position, const dtCrowdAgentParams& params) {
  if (!crowd) return -1;
  // On -2 the caller must stop at once: its members have already been placed anew, and adding more
  // would duplicate them.
  if (used >= capacity) {
    Rebuild(capacity * 2);
    return -2;  // the rebuild placed everyone, the asker included
  }
  const float at[3] = {position.x, position.y, position.z};
  const int index = crowd->addAgent(at, &params);
  if (index >= 0) ++used;
  return index;
}

void NavImpl::RemoveMember(int index) {
  if (!crowd || index < 0) return;
  crowd->removeAgent(index);
  --used;
}

dtCrowdAgent* NavImpl::Member(int index) const {
  // The pointer leads into the crowd's own storage, so it must not be kept across AddMember, which
  // may replace the crowd.
  return crowd && index >= 0 ? crowd->getEditableAgent(index) : nullptr;
}

int NavImpl::FilterSlot(int areaMask) {
  const int mask = areaMask & 0xffff;
  for (std::size_t i = 0; i < filterMasks.size(); ++i) {
    // Only the low 16 bits count, so -1 and 0xffff share slot 0.
    if ((filterMasks[i] & 0xffff) == mask) return static_cast<int>(i);
  }
  if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    if (!warnedFilters) {
      scene::LogWarning("navigation: more than " + std::to_string(DT_CROWD_MAX_QUERY_FILTER_TYPE) +
                        " agent area masks; the rest walk on every area");
      warnedFilters = true;
    }
    return 0;
  }
  // Entry i of filterMasks describes filter i of the crowd; the two must be extended together.
  const int slot = static_cast<int>(filterMasks.size());
  filterMasks.push_back(mask);
  *crowd->getEditableFilter(slot) = FilterOf(mask);
  return slot;
}

bool NavImpl::Nearest(const glm::vec3& point, const float* halfExtents, int areaMask,
                      dtPolyRef* ref, glm::vec3* nearest) const {
  if (!crowd) return false;
  const dtQueryFilter filter = FilterOf(areaMask);
  const float at[3] = {point.x, point.y, point.z};
  float out[3];
  *ref = 0;
  // On failure nearest is left untouched, so callers must check the result before using it.
  if (dtStatusFailed(query->findNearestPoly(at, halfExtents, &filter, ref, out)) || !*ref) {
    return false;
  }
  *nearest = ToGlm(out);
  return true;
}

void NavImpl::MoveMember(dtCrowdAgent& member, const glm::vec3& position, int filterSlot) {
  const float at[3] = {position.x, position.y, position.z};
  // The corridor slides the position along the mesh and may stop short of the one asked for. npos
  // is copied from it so that the two agree.
  member.corridor.movePosition(at, query.get(), crowd->getFilter(filterSlot));
  dtVcopy(member.npos, member.corridor.getPos());
}

}  // namespace detail

}  // namespace engine::nav
