/*
 * Joins a scene object to a member of Detour's crowd and passes settings and destinations to it.
 * Enabling registers the agent with its world's NavSystem; NavImpl::Place then takes a crowd slot
 * and stores its index in member_, which the queries and moves here look up. Destinations go
 * through RequestMove, which snaps the point to the mesh before asking the crowd for a path. The
 * destination is kept on the agent as well as in the crowd, so Place can request it again when the
 * agent gets a new slot.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/nav/nav_impl.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"

namespace engine::nav {

namespace {

constexpr int kRemainingCorners = 64;

// Written as a negated >= so that NaN, for which the comparison is false, is refused along with
// negatives; the finite check then catches positive infinity. The setters that use this call it
// before storing, so a throw leaves the old value in place.
void RequireNonNegative(float value, const char* what) {
  if (!(value >= 0.0f) || !std::isfinite(value)) {
    throw std::invalid_argument(std::string("NavMeshAgent ") + what +
                                " must be a finite value of 0 or more");
  }
}

}  // namespace

// Copies settings, not membership: system_, member_ and the destination keep their defaults, so
// the copy holds no crowd slot and cannot release the original's.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : scene::Behaviour(other),
      speed_(other.speed_),
      angularSpeed_(other.angularSpeed_),
      acceleration_(other.acceleration_),
      stoppingDistance_(other.stoppingDistance_),
      radius_(other.radius_),
      height_(other.height_),
      areaMask_(other.areaMask_),
      updatePosition_(other.updatePosition_) {}

// OnDisable clears system_, so this acts only on an agent destroyed while still registered, which
// would otherwise leave the system with a dangling pointer.
NavMeshAgent::~NavMeshAgent() {
  if (system_) system_->Remove(this);
}

void NavMeshAgent::DeclareFields(serial::Fields<NavMeshAgent>& fields) {
  fields.Add("speed", &NavMeshAgent::speed_)
      .Add("angularSpeed", &NavMeshAgent::angularSpeed_)
      .Add("acceleration", &NavMeshAgent::acceleration_)
      .Add("stoppingDistance", &NavMeshAgent::stoppingDistance_)
      .Add("radius", &NavMeshAgent::radius_)
      .Add("height", &NavMeshAgent::height_)
      .Add("areaMask", &NavMeshAgent::areaMask_);
}

void NavMeshAgent::OnEnable() {
  system_ = &NavSystem::For(GetWorld());
  paramsDirty_ = true;
  system_->Add(this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Remove(this);
  system_ = nullptr;
  // Put away with its object (a pooled walker), it comes back elsewhere with nowhere to go; an
  // agent only switched off keeps its destination for when it is switched on again.
  if (!GetGameObject().ActiveInHierarchy()) {
    hasDestination_ = false;
    destination_ = requested_ = glm::vec3(0.0f);
  }
}

// Holding a slot is not enough: a member in Detour's invalid or off-mesh connection state also
// counts as not on the mesh, and SetDestination refuses it.
bool NavMeshAgent::IsOnNavMesh() const {
  if (!system_) return false;
  const dtCrowdAgent* m = system_->Impl().Member(member_);
  return m && m->active && m->state == DT_CROWDAGENT_STATE_WALKING;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!IsOnNavMesh()) {
    scene::LogError("NavMeshAgent on '" + GetGameObject().Path() +
                    "': a destination needs an agent placed on a navigation mesh");
    return false;
  }
  return system_->Impl().RequestMove(*this, target);
}

// Adds up the straight pieces between the corners of the current corridor. From (0,0,0) with
// corners (3,0,0) and (3,0,4), the last flagged as the end, the result is 3 + 4 = 7.
float NavMeshAgent::RemainingDistance() const {
  if (!hasDestination_) return 0.0f;
  dtCrowdAgent* m = system_ ? system_->Impl().Member(member_) : nullptr;
  // Until the crowd marks the target valid there is no finished path to measure, so a target still
  // waiting for its path, or one that failed, gives infinity.
  if (!m || m->targetState != DT_CROWDAGENT_TARGET_VALID) {
    return std::numeric_limits<float>::infinity();
  }
  auto& impl = system_->Impl();
  float verts[kRemainingCorners * 3];
  unsigned char flags[kRemainingCorners];
  dtPolyRef polys[kRemainingCorners];
  const int n = m->corridor.findCorners(verts, flags, polys, kRemainingCorners, impl.query.get(),
                                        impl.crowd->getFilter(m->params.queryFilterType));
  glm::vec3 at = detail::ToGlm(m->npos);
  float total = 0.0f;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 corner = detail::ToGlm(&verts[i * 3]);
    total += glm::distance(at, corner);
    at = corner;
  }
  // With no corners, or with the last one short of the end because all 64 places were filled, the
  // rest is taken as a straight line to the destination. The total can then be less than the true
  // path length.
  if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) total += glm::distance(at, destination_);
  return total;
}

void NavMeshAgent::SetSpeed(float speed) {
  RequireNonNegative(speed, "speed");
  speed_ = speed;
}

glm::vec3 NavMeshAgent::Velocity() const {
  const dtCrowdAgent* m = system_ ? system_->Impl().Member(member_) : nullptr;
  return m ? detail::ToGlm(m->vel) : glm::vec3(0.0f);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!system_ || member_ < 0) return false;
  auto& impl = system_->Impl();
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  // The search comes before any change, so a failed warp leaves the agent, its path and its object
  // as they were.
  if (!impl.Nearest(position, detail::kPlaceHalfExtents, areaMask_, &ref, &nearest)) return false;
  dtCrowdAgent& m = *impl.Member(member_);
  // The old target goes, the corridor shrinks to the polygon under the new point, and the
  // velocities, boundary and corners of the old place are cleared so that they cannot steer the
  // next step. Setting the state to walking also brings in a member that was off the mesh.
  impl.crowd->resetMoveTarget(member_);
  const float at[3] = {nearest.x, nearest.y, nearest.z};
  m.corridor.reset(ref, at);
  dtVcopy(m.npos, at);
  dtVset(m.vel, 0, 0, 0);
  dtVset(m.dvel, 0, 0, 0);
  dtVset(m.nvel, 0, 0, 0);
  m.boundary.reset();
  m.ncorners = 0;
  m.state = DT_CROWDAGENT_STATE_WALKING;
  hasDestination_ = false;
  if (updatePosition_) {
    GetTransform().SetPosition(nearest);
    written_ = nearest;
  }
  return true;
}

glm::vec3 NavMeshAgent::NextPosition() const {
  const dtCrowdAgent* m = system_ ? system_->Impl().Member(member_) : nullptr;
  return m ? detail::ToGlm(m->npos) : GetTransform().Position();
}

void NavMeshAgent::SetNextPosition(const glm::vec3& position) {
  if (!system_ || member_ < 0) return;
  auto& impl = system_->Impl();
  dtCrowdAgent& m = *impl.Member(member_);
  if (m.state == DT_CROWDAGENT_STATE_WALKING) {
    impl.MoveMember(m, position, m.params.queryFilterType);
    return;
  }
  // Off the mesh so far: the first point near the mesh places it, and its destination holds.
  const bool had = hasDestination_;
  // Warp clears hasDestination_ when it succeeds, so the flag and the point are saved beforehand.
  // When it fails both are untouched, and a later call can try again.
  const glm::vec3 destination = destination_;
  if (Warp(position) && had) impl.RequestMove(*this, destination);
}

void NavMeshAgent::SetUpdatePosition(bool update) {
  // Only the change from off to on moves the object; passing true again does nothing more.
  if (update && !updatePosition_ && member_ >= 0) {
    written_ = NextPosition();
    GetTransform().SetPosition(written_);
  }
  updatePosition_ = update;
}

void NavMeshAgent::SetRadius(float radius) {
  RequireNonNegative(radius, "radius");
  radius_ = radius;
  // The crowd holds its own copy of the parameters, so a change is only marked here; Place clears
  // the mark after handing over a full set.
  paramsDirty_ = true;
}

void NavMeshAgent::SetHeight(float height) {
  RequireNonNegative(height, "height");
  height_ = height;
  paramsDirty_ = true;
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  RequireNonNegative(acceleration, "acceleration");
  acceleration_ = acceleration;
  paramsDirty_ = true;
}

void NavMeshAgent::SetAreaMask(int mask) {
  areaMask_ = mask;
  paramsDirty_ = true;
}

// ---------------------------------------------------------------------------------------------

namespace detail {

// The ranges scale with the radius: the default 0.5 gives a neighbour range of 6 plus the widest
// obstacle's radius, and a path optimisation range of 15.
dtCrowdAgentParams NavImpl::ParamsOf(const NavMeshAgent& agent, float maxSpeed) {
  dtCrowdAgentParams p{};
  p.radius = agent.radius_;
  p.height = agent.height_;
  p.maxAcceleration = agent.acceleration_;
  p.maxSpeed = maxSpeed;
  // Neighbours are found by the distance of their centres: reach far enough to see the edge of
  // the widest obstacle.
  p.collisionQueryRange = agent.radius_ * 12.0f + maxObstacleRadius;
  p.pathOptimizationRange = agent.radius_ * 30.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2.0f;
  p.queryFilterType = static_cast<unsigned char>(FilterSlot(agent.areaMask_));
  return p;
}

void NavImpl::Place(NavMeshAgent& agent) {
  // An agent that already has a slot is left alone, so repeated calls cannot take a second one.
  if (!crowd || agent.member_ >= 0) return;
  const glm::vec3 at = agent.GetTransform().Position();
  const int index = AddMember(at, ParamsOf(agent, agent.speed_));
  if (index == -2) return;  // placed by the rebuild
  if (index < 0) {
    scene::LogError("navigation: the crowd refused the agent on '" + agent.GetGameObject().Path() +
                    "'");
    return;
  }
  agent.member_ = index;
  agent.appliedSpeed_ = agent.speed_;
  agent.paramsDirty_ = false;
  agent.written_ = at;
  // A fresh crowd slot has no target, so a destination kept from before is requested again.
  if (agent.hasDestination_) RequestMove(agent, agent.destination_);
}

void NavImpl::Unplace(NavMeshAgent& agent) {
  RemoveMember(agent.member_);
  // With -1 the agent reads as outside the crowd and Place will accept it again. The destination
  // stays, for Place to restore.
  agent.member_ = -1;
}

bool NavImpl::RequestMove(NavMeshAgent& agent, const glm::vec3& target) {
  // Asked again for where it already goes (callers set it every frame): keep the planned path
  // and spare the search for the target's polygon.
  const dtCrowdAgent* m = Member(agent.member_);
  // Needs a live target in the crowd as well as the agent's own flag: when Place calls, the flag
  // is set but the new slot has no target yet, and a failed target has to be requested anew.
  const bool planned = agent.hasDestination_ && m &&
                       m->targetState != DT_CROWDAGENT_TARGET_FAILED &&
                       m->targetState != DT_CROWDAGENT_TARGET_NONE;
  if (planned && target == agent.requested_) return true;
  dtPolyRef ref = 0;
  glm::vec3 nearest;
  if (!Nearest(target, kPlaceHalfExtents, agent.areaMask_, &ref, &nearest)) return false;
  agent.requested_ = target;
  // A different request can still snap to the present target, such as two points at different
  // heights over one spot of a flat floor. The path then stays, and only requested_ changes.
  if (planned && m->targetRef == ref && glm::distance(nearest, agent.destination_) < 1e-4f) {
    return true;
  }
  const float at[3] = {nearest.x, nearest.y, nearest.z};
  if (!crowd->requestMoveTarget(agent.member_, ref, at)) return false;
  agent.destination_ = nearest;
  agent.hasDestination_ = true;
  return true;
}

}  // namespace detail

}  // namespace engine::nav
