/*
 * Stands an obstacle in for a row of circles and keeps those circles as members of the Detour
 * crowd, which agents steer around. Enabling the component hands it to the world's NavSystem,
 * whose Place asks Footprint for the circles and stores their crowd indices in the obstacle;
 * disabling or destroying it undoes that through Unplace. The setters leave the crowd alone: they
 * store the value and set dirty_, which Place clears.
 */
#include "engine/nav/nav_mesh_obstacle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/nav/nav_impl.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"

namespace engine::nav {

// Copies the settings only. The system pointer and member indices start at their defaults, so a
// copy never claims the original's crowd members.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : scene::Behaviour(other),
      shape_(other.shape_),
      center_(other.center_),
      size_(other.size_),
      radius_(other.radius_),
      height_(other.height_) {}

NavMeshObstacle::~NavMeshObstacle() {
  // system_ is null after OnDisable or once the system itself is gone, so Remove runs only while
  // the system still lists this object.
  if (system_) system_->Remove(this);
}

void NavMeshObstacle::DeclareFields(serial::Fields<NavMeshObstacle>& fields) {
  fields.Add("shape", &NavMeshObstacle::shape_)
      .Add("center", &NavMeshObstacle::center_)
      .Add("size", &NavMeshObstacle::size_)
      .Add("radius", &NavMeshObstacle::radius_)
      .Add("height", &NavMeshObstacle::height_);
}

void NavMeshObstacle::OnEnable() {
  system_ = &NavSystem::For(GetWorld());
  system_->Add(this);
}

void NavMeshObstacle::OnDisable() {
  if (system_) system_->Remove(this);
  system_ = nullptr;
}

void NavMeshObstacle::Changed() {
  dirty_ = true;
}

void NavMeshObstacle::SetShape(NavMeshObstacleShape shape) {
  shape_ = shape;
  Changed();
}

void NavMeshObstacle::SetCenter(const glm::vec3& center) {
  center_ = center;
  Changed();
}

void NavMeshObstacle::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  Changed();
}

void NavMeshObstacle::SetRadius(float radius) {
  // The negated test refuses NaN as well as negative values.
  if (!(radius >= 0.0f)) throw std::invalid_argument("NavMeshObstacle radius must be 0 or more");
  radius_ = radius;
  Changed();
}

void NavMeshObstacle::SetHeight(float height) {
  if (!(height >= 0.0f)) throw std::invalid_argument("NavMeshObstacle height must be 0 or more");
  height_ = height;
  Changed();
}

int NavMeshObstacle::Footprint(glm::vec4* circles, int capacity, float* height) const {
  const scene::Transform& t = GetTransform();
  const glm::vec3 scale = glm::abs(t.LossyScale());
  const glm::vec3 centre = t.TransformPoint(center_);
  if (shape_ == NavMeshObstacleShape::Capsule) {
    // A capsule is never lower than its own width: radius 0.5 and height 2 at scale (3, 1, 1) give
    // r = 1.5 and a height of 3, not 2.
    const float r = radius_ * std::max(scale.x, scale.z);
    *height = std::max(height_ * scale.y, 2.0f * r);
    circles[0] = glm::vec4(centre.x, centre.y - *height * 0.5f, centre.z, r);
    return std::min(capacity, 1);
  }
  const glm::vec3 size = size_ * scale;
  *height = size.y;
  // A row of circles along the longer side, each covering its square-ish piece of the box.
  const bool alongX = size.x >= size.z;
  const float length = alongX ? size.x : size.z;
  const float width = std::max(alongX ? size.z : size.x, 1e-3f);
  // A 4 x 1 box gets 4 circles on pieces 1 long, at offsets -1.5, -0.5, 0.5 and 1.5, each with r =
  // 0.5 * sqrt(1 + 1) = 0.71 so that it reaches the corners of its piece. A 20 x 1 box stops at 8
  // circles; its pieces are 2.5 long and r grows to 1.35.
  const int count =
      std::clamp(static_cast<int>(std::ceil(length / width)), 1, std::min(capacity, kMaxCircles));
  const float piece = length / static_cast<float>(count);
  const float r = 0.5f * std::sqrt(piece * piece + width * width);
  glm::vec3 axis = t.Rotation() * (alongX ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1));
  // The row is laid flat on the ground; when the longer side points straight up no direction is
  // left, and world x stands in.
  axis.y = 0.0f;
  axis = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(1, 0, 0);
  for (int i = 0; i < count; ++i) {
    const float offset = (static_cast<float>(i) + 0.5f) * piece - 0.5f * length;
    const glm::vec3 c = centre + axis * offset;
    circles[i] = glm::vec4(c.x, centre.y - size.y * 0.5f, c.z, r);
  }
  return count;
}

// ---------------------------------------------------------------------------------------------

namespace detail {

void NavImpl::Place(NavMeshObstacle& obstacle) {
  // An obstacle that already has members is left as it is, so moving or resizing one takes Unplace
  // first.
  if (!crowd || obstacle.memberCount_ > 0) return;
  glm::vec4 circles[NavMeshObstacle::kMaxCircles];
  float height = 0.0f;
  const int count = obstacle.Footprint(circles, NavMeshObstacle::kMaxCircles, &height);
  for (int i = 0; i < count; ++i) {
    dtCrowdAgentParams p{};
    p.radius = circles[i].w;
    p.height = height;
    p.collisionQueryRange = circles[i].w;
    const int index = AddMember(glm::vec3(circles[i]), p);
    if (index == -2) return;  // placed by the rebuild
    if (index < 0) break;
    // Never walking, the member is left alone by the crowd's steps but still seen by its
    // neighbours, which steer around it and push off it.
    dtCrowdAgent& m = *Member(index);
    m.state = DT_CROWDAGENT_STATE_INVALID;
    // addAgent snaps the position to the mesh; writing npos back puts the circle where the
    // obstacle really stands, even off the walkable floor.
    const float at[3] = {circles[i].x, circles[i].y, circles[i].z};
    dtVcopy(m.npos, at);
    obstacle.members_[obstacle.memberCount_++] = index;
  }
  obstacle.dirty_ = false;
}

void NavImpl::Unplace(NavMeshObstacle& obstacle) {
  for (int i = 0; i < obstacle.memberCount_; ++i) RemoveMember(obstacle.members_[i]);
  obstacle.memberCount_ = 0;
}

}  // namespace detail

}  // namespace engine::nav
