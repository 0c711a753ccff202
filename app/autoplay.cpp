#include "app/autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/city_buildings.h"
#include "app/game_world.h"
#include "core/common/common_components.h"
#include "core/mono_links/mono_entity.h"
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
#include "engine/sdk/debug_panel.h"
#include "engine/ui/rect_transform.h"
#include "gameplay/camera/camera_rig.h"
#include "gameplay/camera/camera_systems.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/items/drop_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/monster/target_components.h"
#include "gameplay/police/police_components.h"
#include "presentation/cutscenes/cutscene_screen_ui_window.h"
#include "presentation/ui/ui_windows_provider.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::app {

namespace {

using engine::input::InputSource;
using engine::scene::Ref;
using engine::scene::Transform;

using engine::scene::GameObject;
using quillast::voxel_engine::destructions::VoxelsFractureObject;

constexpr float kAttackPeriod = 2.0f;
constexpr float kAttackTap = 0.1f;
// The player gives up on a building when in kStuckSeconds the body has come no nearer by
// kProgress and the building has lost no voxels: walled in, or pressing where nothing breaks.
constexpr float kStuckSeconds = 2.5f;
constexpr float kProgress = 0.5f;
constexpr float kBackOffSeconds = 1.5f;
// It pushes at the wall nearest to it, aiming this far inside, so the body bites the facade.
constexpr float kBiteDepth = 1.5f;
// Drops it sees this near are walked over before it goes back to its building; people this near
// are attacked.
constexpr float kDropSight = 25.0f;
constexpr float kAttackReach = 6.0f;
// Police officers this near are fought first: it walks at the nearest one.
constexpr float kPoliceSight = 30.0f;
// An officer or a drop is followed at most kChaseSeconds at a stretch; one that stays out of
// reach (shoved ahead of the body, or rolling away) is then let be for kChaseRest seconds.
constexpr float kChaseSeconds = 6.0f;
constexpr float kChaseRest = 10.0f;

// How long the player has been after one kind of thing, and how long it now leaves it alone.
class Pursuit {
 public:
  // Whether to go after what `look` finds this frame; while resting it does not look.
  template <class Look>
  bool Follow(float dt, Look look) {
    if (rest_ > 0.0f) {
      rest_ -= dt;
      return false;
    }
    const bool seen = look();
    chased_ = seen ? chased_ + dt : 0.0f;
    if (chased_ < kChaseSeconds) return seen;
    chased_ = 0.0f;
    rest_ = kChaseRest;
    return false;
  }

 private:
  float chased_ = 0.0f;
  float rest_ = 0.0f;
};

// A building's footprint on the ground: its middle, the point of its box nearest to a body and
// how far that is.
struct Footprint {
  glm::vec3 middle{0.0f};
  glm::vec3 nearest{0.0f};
  float distance = 0.0f;
};

// Over the building's drawn parts; none when nothing of it is drawn.
bool Measure(const GameObject& building, const glm::vec3& p, Footprint& out) {
  bool any = false;
  glm::vec3 lo(0.0f), hi(0.0f);
  for (const auto& r : building.GetComponentsInChildren<engine::render::Renderer>()) {
    const engine::render::Bounds b = r->GetBounds();
    lo = any ? glm::min(lo, b.Min()) : b.Min();
    hi = any ? glm::max(hi, b.Max()) : b.Max();
    any = true;
  }
  if (!any) return false;
  out.middle = (lo + hi) * 0.5f;
  out.nearest = glm::vec3(std::clamp(p.x, lo.x, hi.x), p.y, std::clamp(p.z, lo.z, hi.z));
  out.distance = glm::length(glm::vec2(out.nearest.x - p.x, out.nearest.z - p.z));
  return true;
}

// Voxels left in the parts that are neither ignored as targets nor protected; 0 when none stands.
int StandingVoxels(const GameObject& building, engine::ecs::EcsWorld* ecs) {
  namespace ce = core::ecs;
  int voxels = 0;
  for (const auto& part : building.GetComponentsInChildren<VoxelsFractureObject>()) {
    if (!part->IsInitialized() || part->VoxelsCount() <= 0) continue;
    const auto entity = part->GetGameObject().GetComponent<ce::mono_links::MonoEntity>();
    if (ecs && entity && entity->Made()) {
      const int e = entity->Entity();
      if (ecs->GetPool<ce::vulkrag::IgnoreTargetComp>().Has(e) ||
          ecs->GetPool<ce::destruction::IgnoreDestructionComp>().Has(e)) {
        continue;
      }
    }
    voxels += part->VoxelsCount();
  }
  return voxels;
}

// The monster's body as the player sees it: the live body's transform, if there is one.
Ref<Transform> MonsterBody() {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return {};
  namespace ce = core::ecs;
  auto filter = ecs->Filter<engine::ecs::Inc<ce::player::PlayerComp, ce::common::GameObjectComp>,
                            engine::ecs::Exc<ce::common::DestroyComp>>();
  for (int entity : filter) {
    if (auto t = filter.Pool<ce::common::GameObjectComp>().Get(entity).Transform) return t;
  }
  return {};
}

// The nearest living entity with components `Inc...` and a scene object within `range` of `from`
// (ground-plane distance), if any.
template <class... Inc>
bool Nearest(const glm::vec3& from, float range, glm::vec3& out) {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return false;
  namespace ce = core::ecs;
  auto found = ecs->Filter<engine::ecs::Inc<Inc..., ce::common::GameObjectComp>,
                           engine::ecs::Exc<ce::common::DestroyComp, ce::death::DeadComp>>();
  float best = range;
  bool any = false;
  for (int entity : found) {
    const auto& t = found.template Get<ce::common::GameObjectComp>(entity).Transform;
    if (!t) continue;
    const glm::vec3 p = t->Position();
    const float d = glm::length(glm::vec2(p.x - from.x, p.z - from.z));
    if (d <= best) {
      best = d;
      out = p;
      any = true;
    }
  }
  return any;
}

// Whether a living person stands within `reach` of the body.
bool PersonWithin(const glm::vec3& from, float reach) {
  engine::ecs::EcsWorld* ecs = LiveGameWorld();
  if (!ecs) return false;
  namespace ce = core::ecs;
  auto people = ecs->Filter<engine::ecs::Inc<ce::common::HumanComp, ce::common::GameObjectComp>,
                            engine::ecs::Exc<ce::death::DeadComp>>();
  for (int entity : people) {
    const auto& t = people.Get<ce::common::GameObjectComp>(entity).Transform;
    if (t && glm::length(t->Position() - from) <= reach) return true;
  }
  return false;
}

// A player watches the cutscene's first seconds before skipping it.
constexpr float kWatchSeconds = 3.75f;

// The cutscene window once it has shown, while it is not on its way out.
Ref<cutscenes::CutsceneScreenUIWindow> ShownCutsceneWindow() {
  auto* provider = ui_system::UIWindowsProvider::Instance();
  Ref<cutscenes::CutsceneScreenUIWindow> window;
  if (!provider || !provider->TryGetShowingWindow(window)) return {};
  const bool shown =
      window->GetGameObject().ActiveInHierarchy() && !window->IsShowing() && !window->IsHiding();
  return shown ? window : Ref<cutscenes::CutsceneScreenUIWindow>();
}

// The object below the window when it is on screen, else none.
GameObject* ActivePart(const cutscenes::CutsceneScreenUIWindow& window, const char* path) {
  Transform* t = window.GetTransform().Find(path);
  return t && t->GetGameObject().ActiveInHierarchy() ? &t->GetGameObject() : nullptr;
}

glm::vec2 MiddleOf(const GameObject& object) {
  const auto rect = object.GetComponent<engine::ui::RectTransform>();
  if (!rect) return glm::vec2(0.0f);
  const auto c = rect->GetWorldCorners();
  return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The cutscene skipped as a player skips it, through its window: after watching a while, the
// skip button is tapped when it shows, or the screen held while the hold indicator shows. One
// skip per cutscene window.
class CutsceneHand {
 public:
  void Frame(float dt) {
    auto& input = engine::input::InputSystem::Default();
    if (down_) Lift(input);
    const auto window = ShownCutsceneWindow();
    if (window != seen_) {
      seen_ = window;
      watched_ = 0.0f;
      skipped_ = false;
      holding_ = false;
      if (down_) Lift(input);
    }
    if (!window || skipped_) return;
    watched_ += dt;
    GameObject* indicator = ActivePart(*window, "SkipIndicator");
    if (holding_) {
      if (indicator) {
        Put(input, MiddleOf(window->GetGameObject()));
      } else {
        holding_ = false;
        skipped_ = true;
      }
      return;
    }
    if (watched_ < kWatchSeconds) return;
    if (GameObject* button = ActivePart(*window, "SkipButton")) {
      Put(input, MiddleOf(*button));
      skipped_ = true;
    } else if (indicator) {
      Put(input, MiddleOf(window->GetGameObject()));
      holding_ = true;
    }
  }

 private:
  void Put(engine::input::InputSystem& input, glm::vec2 at) {
    input.SetValue(engine::input::paths::kMousePosition, at, InputSource::Scripted);
    input.SetButton(engine::input::paths::kMouseLeft, true, InputSource::Scripted);
    down_ = true;
  }
  void Lift(engine::input::InputSystem& input) {
    if (holding_) return;
    input.SetButton(engine::input::paths::kMouseLeft, false, InputSource::Scripted);
    down_ = false;
  }

  Ref<cutscenes::CutsceneScreenUIWindow> seen_;
  float watched_ = 0.0f;
  bool holding_ = false;
  bool down_ = false;
  bool skipped_ = false;
};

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
    cutsceneHand.Frame(dt);
    const Ref<Transform> body = playing && !playing() ? Ref<Transform>() : MonsterBody();
    glm::vec2 stick(0.0f);
    bool near = false;
    if (body) {
      Track(*body);
      glm::vec3 drop(0.0f), officer(0.0f);
      namespace ce = core::ecs;
      const glm::vec3 at = body->Position();
      if (police.Follow(dt, [&] {
            return Nearest<ce::police::PoliceUnitComp, ce::common::HumanComp>(at, kPoliceSight,
                                                                              officer);
          })) {
        stick = StickAlong(officer - at);
      } else if (drops.Follow(dt,
                              [&] { return Nearest<ce::items::PropComp>(at, kDropSight, drop); })) {
        stick = StickAlong(drop - at);
      } else {
        stick = StickToward(*body, dt);
      }
      near = PersonWithin(at, kAttackReach);
    }
    input.SetValue(engine::input::paths::kGamepadLeftStick, stick, InputSource::Scripted);
    // Taps now and then, and keeps tapping while somebody is within reach.
    const float period = near ? kAttackTap * 4 : kAttackPeriod;
    const bool attack = body && std::fmod(time, period) < kAttackTap;
    input.SetButton(engine::input::paths::kGamepadSouth, attack, InputSource::Scripted);
    if (debugPanelKeyFrames > 0) {
      input.SetButton(engine::sdk::DebugPanel::kToggleKey, debugPanelKeyFrames == 2,
                      InputSource::Scripted);
      --debugPanelKeyFrames;
    }
  }

  void Track(const Transform& body) {
    const glm::vec3 p = body.Position();
    if (lastBody == &body) walked += glm::length(p - last);
    lastBody = &body;
    last = p;
  }

  // The stick that walks the body into the current building's nearest wall: the world direction
  // turned back by the camera's heading.
  glm::vec2 StickToward(const Transform& body, float dt) {
    const glm::vec3 at = body.Position();
    Footprint f;
    if (!target || !Measure(*target, at, f) || Done(at, f, dt)) {
      // Walled in: back out the way it came for a moment before heading for the next one.
      if (target && sinceProgress >= kStuckSeconds) {
        backOff = kBackOffSeconds;
        away = -body.Forward();
      }
      NextTarget(at);
      if (!target || !Measure(*target, at, f)) return glm::vec2(0.0f);
    }
    glm::vec3 d = f.middle - at;
    if (f.distance > 1e-3f) {
      const glm::vec3 in = f.middle - f.nearest;
      d = f.nearest + (glm::length(in) > 1e-3f ? glm::normalize(in) * kBiteDepth : in) - at;
    }
    if (backOff > 0.0f) {
      backOff -= dt;
      d = away;
    }
    return StickAlong(d);
  }

  // The stick that walks the body along world direction `d`: the direction turned back by the
  // camera's heading.
  static glm::vec2 StickAlong(glm::vec3 d) {
    camera::CameraRig* rig = Rig();
    if (!rig || !rig->Brain) return glm::vec2(0.0f);
    d.y = 0.0f;
    if (glm::length(d) < 1e-3f) return glm::vec2(0.0f);
    d = glm::normalize(d);
    const float heading =
        glm::radians(core::ecs::camera::SignedHeading(rig->Brain->GetTransform().Forward()));
    // Inverse of the turn about world up by `heading`.
    const float c = std::cos(heading), s = std::sin(heading);
    return {d.x * c - d.z * s, d.x * s + d.z * c};
  }

  // Smashed (broken into, or nothing left), or stuck; the voxels are looked at a few times a
  // second. Once inside, the way to the next building leads out through the far walls.
  bool Done(const glm::vec3& at, const Footprint& f, float dt) {
    if (f.distance <= 0.0f) return true;
    checkIn -= dt;
    sinceProgress += dt;
    const float reach = f.distance + glm::length(glm::vec2(f.middle.x - at.x, f.middle.z - at.z));
    if (reach < closest - kProgress) {
      closest = reach;
      sinceProgress = 0.0f;
    }
    if (checkIn <= 0.0f) {
      checkIn = kCheckSeconds;
      const int voxels = StandingVoxels(*target, Ecs());
      if (voxels <= 0) return true;
      if (voxels < standing) sinceProgress = 0.0f;
      standing = voxels;
    }
    return sinceProgress >= kStuckSeconds;
  }

  static engine::ecs::EcsWorld* Ecs() {
    engine::ecs::EcsWorld* ecs = nullptr;
    core::ServiceLocator::TryGet(ecs);
    return ecs && ecs->IsAlive() ? ecs : nullptr;
  }

  // The nearest building still standing that the player has not given up on.
  void NextTarget(const glm::vec3& from) {
    if (target) left.push_back(target);
    target = nullptr;
    closest = std::numeric_limits<float>::max();
    standing = std::numeric_limits<int>::max();
    sinceProgress = 0.0f;
    checkIn = kCheckSeconds;
    engine::ecs::EcsWorld* ecs = Ecs();
    float best = std::numeric_limits<float>::max();
    for (const auto& building : CityBuildings(world)) {
      Footprint f;
      if (std::find(left.begin(), left.end(), building) != left.end()) continue;
      if (!Measure(*building, from, f)) continue;
      if (f.distance < best && StandingVoxels(*building, ecs) > 0) {
        best = f.distance;
        target = building;
      }
    }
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
  CutsceneHand cutsceneHand;
  Pursuit police, drops;
  std::function<bool()> playing;
  static constexpr float kCheckSeconds = 0.5f;
  float time = 0.0f;
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> left;  // smashed or given up on
  float closest = 0.0f;               // best body-to-wall plus body-to-middle distance so far
  int standing = 0;                   // voxels left at the last look
  float sinceProgress = 0.0f;
  float checkIn = 0.0f;
  float backOff = 0.0f;
  glm::vec3 away{0.0f};
  const Transform* lastBody = nullptr;
  glm::vec3 last{0.0f};
  float walked = 0.0f;
  int debugPanelKeyFrames = 0;  // F1 down, then up
};

Autoplay::Autoplay(engine::scene::World& world) : impl_(std::make_unique<Impl>(world)) {}
Autoplay::~Autoplay() = default;

void Autoplay::SetPlayingCheck(std::function<bool()> playing) {
  impl_->playing = std::move(playing);
}

void Autoplay::OpenDebugPanel() {
  impl_->debugPanelKeyFrames = 2;
}

std::string Autoplay::SummaryLine() const {
  return impl_->Summary();
}

}  // namespace tarnwell::app
