#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/common/common_components.h"
#include "core/services/service_locator.h"
#include "engine/camera/camera_brain.h"
#include "engine/ecs/ecs_world.h"
#include "engine/input/input_action.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_data.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/camera/camera_systems.h"
#include "gameplay/monster/player_components.h"

namespace tarnwell::app {

namespace {

using engine::input::InputSource;
using engine::scene::Ref;
using engine::scene::Transform;

constexpr float kAttackPeriod = 2.0f;
constexpr float kAttackTap = 0.1f;
// Nothing smashes yet: the player stops pushing once the body is at the building's wall.
constexpr float kStandOff = 4.0f;

// Flat distance from a point to a renderer's world box.
float GroundDistance(const engine::render::Renderer& r, const glm::vec3& p) {
  const engine::render::Bounds b = r.GetBounds();
  const glm::vec3 lo = b.Min(), hi = b.Max();
  const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
  const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
  return std::sqrt(dx * dx + dz * dz);
}

// The monster's body as the player sees it: the live body's transform, if there is one.
Ref<Transform> MonsterBody() {
  engine::ecs::EcsWorld* ecs = nullptr;
  if (!core::ServiceLocator::TryGet(ecs) || !ecs || !ecs->IsAlive()) return {};
  namespace ce = core::ecs;
  auto filter = ecs->Filter<engine::ecs::Inc<ce::player::PlayerComp, ce::common::GameObjectComp>,
                            engine::ecs::Exc<ce::common::DestroyComp>>();
  for (int entity : filter) {
    if (auto t = filter.Pool<ce::common::GameObjectComp>().Get(entity).Transform) return t;
  }
  return {};
}

camera::CameraRig* Rig() {
  camera::CameraRig* rig = nullptr;
  core::ServiceLocator::TryGet(rig);
  return rig;
}

}  // namespace

struct Autoplay::Impl {
  explicit Impl(engine::scene::World& w) : world(w) {
    hook = world.Loop().Add(
        engine::scene::Phase::Input, "Autoplay", [this] { Frame(); }, -10);
  }

  void Frame() {
    auto& input = engine::input::InputSystem::Default();
    const float dt = world.GetTime().UnscaledDeltaTime();
    time += dt;
    const Ref<Transform> body = MonsterBody();
    glm::vec2 stick(0.0f);
    if (body) {
      Track(*body);
      stick = StickToward(*body, dt);
    }
    input.SetValue(engine::input::paths::kGamepadLeftStick, stick, InputSource::Scripted);
    const bool attack = std::fmod(time, kAttackPeriod) < kAttackTap;
    input.SetButton(engine::input::paths::kGamepadSouth, attack, InputSource::Scripted);
  }

  void Track(const Transform& body) {
    const glm::vec3 p = body.Position();
    if (lastBody == &body) walked += glm::length(p - last);
    lastBody = &body;
    last = p;
  }

  // The stick that walks the body toward the current building: the world direction turned back
  // by the camera's heading.
  glm::vec2 StickToward(const Transform& body, float dt) {
    pushed += dt;
    if (!target || pushed >= kPushSeconds) NextTarget(body.Position());
    camera::CameraRig* rig = Rig();
    if (!target || !rig || !rig->Brain) return glm::vec2(0.0f);
    if (GroundDistance(*target, body.Position()) <= kStandOff) return glm::vec2(0.0f);
    glm::vec3 d = target->GetBounds().Center - body.Position();
    d.y = 0.0f;
    if (glm::length(d) < 1e-3f) return glm::vec2(0.0f);
    d = glm::normalize(d);
    const float heading =
        glm::radians(core::ecs::camera::SignedHeading(rig->Brain->GetTransform().Forward()));
    // Inverse of the turn about world up by `heading`.
    const float c = std::cos(heading), s = std::sin(heading);
    return {d.x * c - d.z * s, d.x * s + d.z * c};
  }

  void NextTarget(const glm::vec3& from) {
    pushed = 0.0f;
    target = nullptr;
    auto buildings = world.Find("Buildings");
    if (!buildings) return;
    float best = std::numeric_limits<float>::max();
    for (const auto& r : buildings->GetComponentsInChildren<engine::render::Renderer>()) {
      if (!r || visited.count(r.Get())) continue;
      const float d = GroundDistance(*r, from);
      if (d < best) {
        best = d;
        target = r;
      }
    }
    if (target) visited.insert(target.Get());
  }

  std::string Summary() const {
    const Ref<Transform> body = MonsterBody();
    camera::CameraRig* rig = Rig();
    if (!body || !rig || !rig->Camera) return "tarnwell: no monster";
    const engine::render::Camera& camera = *rig->Camera;
    const glm::vec3 v = camera.WorldToViewportPoint(body->Position());
    const float distance = glm::length(body->Position() - camera.GetTransform().Position());
    char line[160];
    std::snprintf(line, sizeof line,
                  "tarnwell: monster walked %.1f m, seen at viewport (%.2f, %.2f) from %.1f m",
                  walked, v.x, v.y, distance);
    return line;
  }

  engine::scene::World& world;
  engine::scene::PhaseRegistration hook;
  float time = 0.0f;
  float pushed = 0.0f;
  Ref<engine::render::Renderer> target;
  std::set<const engine::render::Renderer*> visited;
  const Transform* lastBody = nullptr;
  glm::vec3 last{0.0f};
  float walked = 0.0f;
};

Autoplay::Autoplay(engine::scene::World& world) : impl_(std::make_unique<Impl>(world)) {}
Autoplay::~Autoplay() = default;

std::string Autoplay::SummaryLine() const {
  return impl_->Summary();
}

}  // namespace tarnwell::app
