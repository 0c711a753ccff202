/*
 * Tracks which bounding spheres each group's camera can see and reports the changes. A group joins
 * its world's registry on construction, and the registry, made on first need and owned by the
 * world, evaluates the groups from a hook in the Animation phase. Callbacks run in the middle of
 * that pass and may create or dispose groups, so the group list keeps its positions until the pass
 * ends.
 */
#include "engine/fx/culling_group.h"

#include <algorithm>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/scene/component.h"
#include "engine/scene/log.h"
#include "engine/scene/player_loop.h"
#include "engine/scene/world.h"

namespace engine::fx {

namespace {

// Before animators (-10) and the particles, after every LateUpdate hook (the camera brain).
constexpr int kCullingOrder = -1000;

std::vector<CullingGroupRegistry*>& Registries() {
  static std::vector<CullingGroupRegistry*> all;
  return all;
}

bool SphereVisible(const std::array<glm::vec4, 6>& planes, const BoundingSphere& s) {
  for (const glm::vec4& p : planes) {
    if (glm::dot(glm::vec3(p), s.position) + p.w < -s.radius) return false;
  }
  return true;
}

}  // namespace

struct CullingGroupRegistry::Impl {
  scene::World* world = nullptr;
  std::vector<CullingGroup*> groups;  // null where a group left during a pass
  bool iterating = false;
  scene::PhaseRegistration hook;

  void Compact() { std::erase(groups, nullptr); }
};

CullingGroupRegistry& CullingGroupRegistry::For(scene::World& world) {
  for (CullingGroupRegistry* r : Registries()) {
    if (r->impl_->world == &world) return *r;
  }
  // The constructor lists the registry, so the next call finds it; the reference is taken before
  // ownership moves to the world.
  auto owned = std::make_unique<CullingGroupRegistry>(world);
  CullingGroupRegistry& r = *owned;
  world.AdoptAsset(std::move(owned));
  return r;
}

CullingGroupRegistry::CullingGroupRegistry(scene::World& world) : impl_(std::make_unique<Impl>()) {
  impl_->world = &world;
  Registries().push_back(this);
  impl_->hook = world.Loop().Add(
      scene::Phase::Animation, "CullingGroups", [this] { EvaluateAll(); }, kCullingOrder);
}

CullingGroupRegistry::~CullingGroupRegistry() {
  std::erase(Registries(), this);
}

int CullingGroupRegistry::GroupCount() const {
  return static_cast<int>(std::count_if(impl_->groups.begin(), impl_->groups.end(),
                                        [](const CullingGroup* g) { return g != nullptr; }));
}

// A disabled group keeps its last state and so still counts here.
int CullingGroupRegistry::VisibleGroupCount() const {
  return static_cast<int>(
      std::count_if(impl_->groups.begin(), impl_->groups.end(),
                    [](const CullingGroup* g) { return g != nullptr && g->AnyVisible(); }));
}

void CullingGroupRegistry::EvaluateAll() {
  // Cameras are few: each one's planes are taken once per pass, not once per group, and the
  // last camera seen is checked first, since neighbouring groups mostly share it.
  struct Seen {
    const scene::Component* component;
    const CullingCamera* camera;
    std::array<glm::vec4, 6> planes;
  };
  std::vector<Seen> cameras;
  const Seen* last = nullptr;
  impl_->iterating = true;
  const std::size_t n = impl_->groups.size();  // groups made by a callback wait a frame
  for (std::size_t i = 0; i < n; ++i) {
    // Read by index each time, since a callback may add a group and thereby move the vector's
    // storage.
    CullingGroup* g = impl_->groups[i];
    if (g == nullptr || !g->Enabled()) continue;
    const scene::Component* component = g->camera_.Get();
    if (component == nullptr) continue;
    if (last == nullptr || last->component != component) {
      last = nullptr;
      for (const Seen& c : cameras) {
        if (c.component == component) last = &c;
      }
      if (last == nullptr) {
        // A component that is no camera is remembered with a null camera, so the cast is not
        // repeated for the next group.
        const auto* camera = dynamic_cast<const CullingCamera*>(component);
        cameras.push_back(
            {component, camera, camera ? camera->CullingPlanes() : std::array<glm::vec4, 6>{}});
        // Taken after push_back, which may move the entries that `last` points into.
        last = &cameras.back();
      }
    }
    // Asked for each group, as an earlier callback may have switched the camera off.
    if (last->camera == nullptr || !component->IsActiveAndEnabled()) continue;
    try {
      g->Evaluate(last->planes);
    } catch (...) {
      scene::LogException(std::current_exception(), "  at a culling group's state change");
    }
  }
  impl_->iterating = false;
  impl_->Compact();
}

CullingGroup::CullingGroup(scene::World& world) {
  CullingGroupRegistry& r = CullingGroupRegistry::For(world);
  registry_ = &r;
  r.impl_->groups.push_back(this);
}

CullingGroup::~CullingGroup() {
  Dispose();
}

void CullingGroup::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  onStateChanged = nullptr;
  if (CullingGroupRegistry* r = registry_.Get()) {
    auto& groups = r->impl_->groups;
    // The place is nulled rather than erased so that a running pass neither skips nor repeats a
    // group; EvaluateAll compacts at its end.
    std::replace(groups.begin(), groups.end(), this, static_cast<CullingGroup*>(nullptr));
    if (!r->impl_->iterating) r->impl_->Compact();
  }
  registry_ = nullptr;
}

void CullingGroup::SetTargetCamera(const scene::Ref<scene::Component>& camera) {
  camera_ = camera;
}

void CullingGroup::SetBoundingSpheres(std::span<const BoundingSphere> spheres) {
  spheres_ = spheres;
  // Resets any earlier count, so SetBoundingSphereCount has to come after this call.
  count_ = static_cast<int>(spheres.size());
}

void CullingGroup::SetBoundingSphereCount(int count) {
  count_ = std::clamp(count, 0, static_cast<int>(spheres_.size()));
}

bool CullingGroup::IsVisible(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < visible_.size() && visible_[index] != 0;
}

bool CullingGroup::AnyVisible() const {
  return std::find(visible_.begin(), visible_.end(), std::uint8_t{1}) != visible_.end();
}

void CullingGroup::Evaluate(const std::array<glm::vec4, 6>& planes) {
  if (disposed_) return;
  // Places added by a larger count start hidden; the others keep their state by index.
  if (visible_.size() != static_cast<std::size_t>(count_)) visible_.resize(count_, 0);
  for (int i = 0; i < count_ && !disposed_; ++i) {
    const bool now = SphereVisible(planes, spheres_[i]);
    if (now == (visible_[i] != 0)) continue;
    // Stored before the callback, so IsVisible agrees inside it and a callback that throws does
    // not get the same change again next frame.
    visible_[i] = now ? 1 : 0;
    if (onStateChanged) onStateChanged(CullingGroupEvent{i, now, !now});
  }
}

}  // namespace engine::fx
