// The parts of a crowd step that happen around Detour's own update.

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/nav/nav_impl.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/transform.h"

namespace engine::nav::detail {

namespace {

// The speed that lets the agent come to a stand at its stopping distance, braking at its
// acceleration, once the end of its path is in sight (among the corners it steers by).
float BrakedSpeed(const dtCrowdAgent& m, const NavMeshAgent& agent) {
  if (!agent.HasDestination() || m.targetState != DT_CROWDAGENT_TARGET_VALID) return agent.Speed();
  if (m.ncorners > 0 && !(m.cornerFlags[m.ncorners - 1] & DT_STRAIGHTPATH_END)) {
    return agent.Speed();
  }
  glm::vec3 at = ToGlm(m.npos);
  float left = 0.0f;
  for (int i = 0; i < m.ncorners; ++i) {
    const glm::vec3 corner = ToGlm(&m.cornerVerts[i * 3]);
    left += glm::distance(at, corner);
    at = corner;
  }
  const float beyond = left - agent.StoppingDistance();
  if (beyond <= 0.0f) return 0.0f;
  return std::min(agent.Speed(), std::sqrt(2.0f * agent.Acceleration() * beyond));
}

float Yaw(const glm::vec3& direction) {
  return glm::degrees(std::atan2(direction.x, direction.z));
}

// Turns the object about the vertical toward `direction`, at most maxDegrees.
void TurnToward(scene::Transform& t, const glm::vec3& direction, float maxDegrees) {
  const float current = Yaw(t.Forward());
  float delta = Yaw(direction) - current;
  delta = std::remainder(delta, 360.0f);
  delta = std::clamp(delta, -maxDegrees, maxDegrees);
  t.SetRotation(glm::angleAxis(glm::radians(current + delta), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace

void NavImpl::PreStep() {
  float widest = 0.0f;
  for (NavMeshObstacle* o : obstacles) {
    glm::vec4 circles[NavMeshObstacle::kMaxCircles];
    float height = 0.0f;
    const int count = o->Footprint(circles, NavMeshObstacle::kMaxCircles, &height);
    if (o->dirty_ || count != o->memberCount_) {
      Unplace(*o);
      Place(*o);
    }
    for (int i = 0; i < o->memberCount_ && i < count; ++i) {
      dtCrowdAgent& m = *Member(o->members_[i]);
      const float at[3] = {circles[i].x, circles[i].y, circles[i].z};
      dtVcopy(m.npos, at);
      m.params.radius = circles[i].w;
      m.params.height = height;
      widest = std::max(widest, circles[i].w);
    }
  }
  const bool rangeChanged = widest != maxObstacleRadius;
  maxObstacleRadius = widest;
  for (NavMeshAgent* a : agents) {
    dtCrowdAgent* m = Member(a->member_);
    if (!m) continue;
    // An object moved by someone else drags its agent along.
    if (a->updatePosition_) {
      const glm::vec3 now = a->GetTransform().Position();
      const glm::vec3 moved = now - a->written_;
      if (glm::dot(moved, moved) > 1e-8f) a->SetNextPosition(now);
    }
    const float speed = BrakedSpeed(*m, *a);
    if (a->paramsDirty_ || rangeChanged || speed != a->appliedSpeed_) {
      const dtCrowdAgentParams params = ParamsOf(*a, speed);
      crowd->updateAgentParameters(a->member_, &params);
      a->appliedSpeed_ = speed;
      a->paramsDirty_ = false;
    }
  }
}

void NavImpl::PostStep(float dt) {
  for (NavMeshAgent* a : agents) {
    const dtCrowdAgent* m = Member(a->member_);
    if (!m || m->state != DT_CROWDAGENT_STATE_WALKING) continue;
    scene::Transform& t = a->GetTransform();
    if (a->updatePosition_) {
      a->written_ = ToGlm(m->npos);
      t.SetPosition(a->written_);
    }
    const glm::vec3 v(m->vel[0], 0.0f, m->vel[2]);
    if (glm::dot(v, v) > 1e-4f) TurnToward(t, v, a->angularSpeed_ * dt);
  }
}

}  // namespace engine::nav::detail
