/*
 * Maintains the list of possible targets of each gun holder and picks the one to attack. Detection
 * fills AttackTargetsComp from trigger-stay events, selection turns the list into one Entity with
 * HasTarget set, and the leave system takes out targets that exit the trigger, die or may no
 * longer be attacked. The systems work together only through components, so a list can be missing
 * whenever one of them looks for it. Two smaller systems count down the firing pauses and turn
 * manual aimers towards their aim point.
 */
#include "gameplay/combat/attack_target_systems.h"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "core/config/gun_config.h"
#include "core/event_bus/bus_events.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/player_components.h"
#include "gameplay/vehicles/in_car_comp.h"
#include "telemetry/analytics/analytics_service.h"
#include "telemetry/game_analytics/analytics_ids.h"
#include "telemetry/game_analytics/analytics_player_data.h"

namespace tarnwell::core::ecs::shoot {

namespace {

using health::health_bar::HpBarComp;
using health::health_bar::HpBarUpdateComp;

// Returns false and leaves out untouched when the entity is dead or has no transform, so the
// result must be tested before the vector is used.
bool PositionOf(engine::ecs::EcsWorld& world, int entity, glm::vec3& out) {
  if (!world.IsEntityAlive(entity)) return false;
  auto& objects = world.GetPool<common::GameObjectComp>();
  if (!objects.Has(entity) || !objects.Get(entity).Transform) return false;
  out = objects.Get(entity).Transform->Position();
  return true;
}

// Height is ignored and no root is taken, so compare the result with a squared radius: (0, 5, 0)
// and (3, 0, 4) give 25, which is just within a radius of 5.
float GroundDistanceSqr(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Without a config the radius is 0, which leaves only a target at the very same ground point in
// range.
float AttackRadius(const GunHolderComp& holder) {
  return holder.gunConfig ? holder.gunConfig->attackRadius : 0.0f;
}

bool Has(engine::ecs::EcsWorld& world, int entity, const engine::ecs::EcsPoolBase& pool) {
  return world.IsEntityAlive(entity) && pool.Has(entity);
}

void SetMark(const engine::scene::Ref<engine::scene::GameObject>& go, bool active) {
  if (go && go->ActiveSelf() != active) go->SetActive(active);
}

// The holder's current distance test: within firing range, the boundary included.
bool InRange(engine::ecs::EcsWorld& world, int holder, int target, float radius) {
  glm::vec3 h, t;
  if (!PositionOf(world, holder, h) || !PositionOf(world, target, t)) return false;
  return GroundDistanceSqr(h, t) <= radius * radius;
}

void EraseFirst(std::vector<int>& list, int value) {
  auto at = std::find(list.begin(), list.end(), value);
  if (at != list.end()) list.erase(at);
}

}  // namespace

void BlockMovement(engine::ecs::EcsWorld& world, float dt) {
  auto& blocks = world.GetPool<movement::BlockMovementComp>();
  for (int entity : world.Filter<engine::ecs::Inc<AttackTargetsComp>>()) {
    const AttackTargetsComp& targets = world.GetPool<AttackTargetsComp>().Get(entity);
    if (targets.Targets.empty() || !targets.HasTarget) {
      // The Delete test lets the delay start only once; setting it again on each call would keep
      // the block from ever running out.
      if (blocks.Has(entity) && !blocks.Get(entity).Delete) {
        blocks.Get(entity).Delay = 0.25f;
        blocks.Get(entity).Delete = true;
      }
    } else if (!blocks.Has(entity)) {
      blocks.Add(entity) = {false, 0.0f};
    }
  }
  // Walks the blocks and not the holders, so a countdown goes on even if the target list has been
  // deleted. At 0.02 per call a delay of 0.25 ends on the 13th call.
  for (int entity : world.Filter<engine::ecs::Inc<movement::BlockMovementComp>>()) {
    auto& block = blocks.Get(entity);
    if (!block.Delete) continue;
    block.Delay -= dt;
    if (block.Delay <= 0.0f) blocks.Del(entity);
  }
}

// --- automatic detection ---------------------------------------------------------------------

bool AttackTargetDetectSystem::OnScreen(const glm::vec3& position) const {
  // Without a camera every position counts as on screen, so nothing is dropped for being out of
  // view.
  if (!camera_) return true;
  const glm::vec3 v = camera_->WorldToViewportPoint(position);
  return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void AttackTargetDetectSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "AttackTargetDetectSystem");
  for (int holder : holders_) Detect(holder);
  BlockMovement(*world_, dt);
}

void AttackTargetDetectSystem::Detect(int holder) {
  GunHolderComp& gun = holders_.Pool<GunHolderComp>().Get(holder);
  const bool inCar = world_->GetPool<car::InCarComp>().Has(holder);
  const bool inBattle = world_->GetPool<battle::BattleModeComp>().Has(holder);
  const bool isPlayer = world_->GetPool<player::PlayerComp>().Has(holder);
  const bool awake = !world_->GetPool<common::SleepComp>().Has(holder);
  bool active = true;
  glm::vec3 position;
  // A holder off screen loses its candidates. One without a known position is treated as on screen
  // and stays active.
  if (!gun.ignoreScreenLimit && PositionOf(*world_, holder, position) && !OnScreen(position)) {
    auto& lists = world_->GetPool<AttackTargetsComp>();
    if (lists.Has(holder)) lists.Get(holder).Targets.clear();
    active = false;
  }
  // Set before the early return, so that the sphere is also switched off for holders that sleep,
  // are off screen or are out of battle. Being in a car ends detection below but does not affect
  // the sphere.
  if (auto* sphere = gun.sphereCollider.Get()) sphere->SetEnabled(active && inBattle && awake);
  if (inCar || !awake || !active || !inBattle) return;
  auto& stays = stays_.Pool<physics::events::OnTriggerStayEvent>();
  for (int e : stays_) {
    const auto& stay = stays.Get(e);
    // Both links are dereferenced below, so the event has to pass this test first.
    if (!physics::EcsPhysicsExtensions::IsValid(stay)) continue;
    if (stay.SenderMonoEntity->Entity() != holder) continue;
    Consider(holder, stay.ColliderMonoEntity->Entity(), isPlayer);
  }
}

// Decides whether a touched target joins the holder's list. For the player it also takes targets
// out again when they leave the screen or the firing range; for other holders the fraction alone
// decides and the leave system does the removing.
void AttackTargetDetectSystem::Consider(int holder, int target, bool isPlayer) {
  if (!world_->IsEntityAlive(target)) return;
  if (!world_->GetPool<AttackableComp>().Has(target) ||
      world_->GetPool<death::DeadComp>().Has(target) ||
      world_->GetPool<car::CarFireComp>().Has(target)) {
    return;
  }
  auto& fractions = world_->GetPool<FractionComp>();
  if (!fractions.Has(target)) return;
  GunHolderComp& gun = holders_.Pool<GunHolderComp>().Get(holder);
  const Fraction side = fractions.Get(target).fraction;
  // A holder without a fraction list attacks nobody by itself; the player can still gain a target
  // through ForceAttackComp.
  bool candidate = gun.autoAttackFractions && gun.autoAttackFractions->contains(side);
  if (isPlayer) {
    const bool forced = world_->GetPool<ForceAttackComp>().Has(target);
    glm::vec3 t;
    if (PositionOf(*world_, target, t) && !OnScreen(t)) {
      CleanTarget(target, holder, true);
      return;
    }
    bool following = false;
    auto& follows = world_->GetPool<movement::AgentFollowComp>();
    int followed = -1;
    if (follows.Has(holder) && follows.Get(holder).FollowEntity.Unpack(*world_, followed)) {
      following = followed == target;
    }
    // Range is waived for the entity the player is following, since a chase would otherwise drop
    // its own target. Going out of range also cancels a forced attack, which going off screen does
    // not.
    if (!InRange(*world_, holder, target, AttackRadius(gun)) && !following) {
      CleanTarget(target, holder, true);
      if (world_->GetPool<ForceAttackComp>().Has(target))
        world_->GetPool<ForceAttackComp>().Del(target);
      return;
    }
    // Comes before the candidate test, so the possible mark also shows on targets in range that
    // the player does not attack automatically.
    auto& marks = world_->GetPool<battle::TargetMarkComp>();
    if (marks.Has(target) && marks.Get(target).hasPossibleMark) {
      SetMark(marks.Get(target).possibleMarkObject, true);
    }
    candidate = candidate || forced;
  }
  if (!candidate) return;
  auto& bars = world_->GetPool<HpBarComp>();
  if (bars.Has(target) && !world_->GetPool<player::PlayerComp>().Has(target) &&
      !world_->GetPool<car::CarComp>().Has(target)) {
    world_->GetPool<HpBarUpdateComp>().GetOrAdd(target).ShowTime = 0.0f;
  }
  AddCandidate(holder, target);
  if (side == Fraction::Player && fractions.Get(holder).fraction == Fraction::Police &&
      analytics_) {
    namespace ids = tarnwell::analytics;
    using Steps = ids::FunnelStepsConstantsInitialOnboarding;
    // The step reported depends on whether the start of the second attempt has already been sent.
    const bool second =
        analyticsData_ && analyticsData_->HasFunnelSentEvent(Steps::D0201Attempt2Start);
    analytics_->SendFunnelEvent(ids::EventsIds::Funnel, ids::FunnelsIds::InitialOnboarding,
                                second ? Steps::D0207PoliceArrived : Steps::D0105PoliceArrived);
  }
}

void AttackTargetDetectSystem::AddCandidate(int holder, int target) {
  auto& lists = world_->GetPool<AttackTargetsComp>();
  if (!lists.Has(holder)) {
    lists.Add(holder).Targets = {target};
    return;
  }
  auto& targets = lists.Get(holder).Targets;
  // Stay events can name the same target again and again, so the search keeps the list free of
  // duplicates.
  if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.push_back(target);
}

void AttackTargetDetectSystem::CleanTarget(int target, int holder, bool hideBar) {
  auto& lists = world_->GetPool<AttackTargetsComp>();
  // Done before the alive test, so that the number of a dead entity also leaves the list.
  if (lists.Has(holder)) EraseFirst(lists.Get(holder).Targets, target);
  if (!world_->IsEntityAlive(target)) return;
  auto& marks = world_->GetPool<battle::TargetMarkComp>();
  if (marks.Has(target)) {
    SetMark(marks.Get(target).markObject, false);
    if (marks.Get(target).hasPossibleMark) SetMark(marks.Get(target).possibleMarkObject, false);
  }
  if (hideBar && world_->GetPool<HpBarComp>().Has(target) &&
      world_->GetPool<HpBarUpdateComp>().Has(target)) {
    world_->GetPool<HpBarUpdateComp>().Get(target).Hide = true;
  }
}

// --- manual detection ------------------------------------------------------------------------

void ManualAttackTargetDetectSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "ManualAttackTargetDetectSystem");
  for (int entity : deadMarked_) {
    SetMark(deadMarked_.Pool<battle::TargetMarkComp>().Get(entity).markObject, false);
  }
  for (int holder : holders_) {
    auto* sphere = holders_.Pool<GunHolderComp>().Get(holder).sphereCollider.Get();
    if (!sphere) continue;
    // Only the sphere is switched here; unlike the automatic system, this one reads no stay events
    // and adds no targets.
    sphere->SetEnabled(!world_->GetPool<common::SleepComp>().Has(holder) &&
                       world_->GetPool<battle::BattleModeComp>().Has(holder));
  }
  BlockMovement(*world_, dt);
}

// --- selection -------------------------------------------------------------------------------

void AttackTargetSelectSystem::Run(engine::ecs::EcsSystems&) {
  auto& lists = shooters_.Pool<AttackTargetsComp>();
  if (!switchOff_.IsEmpty()) {
    // The lists are kept and only the selection is cleared, so targets are at hand as soon as the
    // switch-off ends.
    for (int holder : shooters_) lists.Get(holder).HasTarget = false;
    return;
  }
  for (int holder : shooters_) {
    if (lists.Get(holder).Targets.empty()) {
      // Select reads this component, so a holder whose list has just been deleted must be skipped.
      lists.Del(holder);
      continue;
    }
    Select(holder);
  }
}

// Selects the target with the highest priority within firing range; on a tie the earlier one in
// the list wins. With priorities 0, 2, 2, all in range, the first beats the starting -1, the
// second replaces it and the third is skipped. A target without a priority counts as 0, and a
// negative priority is never selected.
void AttackTargetSelectSystem::Select(int holder) {
  AttackTargetsComp& list = shooters_.Pool<AttackTargetsComp>().Get(holder);
  const GunHolderComp& gun = shooters_.Pool<GunHolderComp>().Get(holder);
  auto& priorities = world_->GetPool<AttackPriorityComp>();
  list.HasTarget = false;
  int best = -1;
  for (int target : list.Targets) {
    const int priority = Has(*world_, target, priorities) ? priorities.Get(target).priority : 0;
    if (priority <= best) continue;
    if (!InRange(*world_, holder, target, AttackRadius(gun))) continue;
    list.Entity = target;
    list.HasTarget = true;
    world_->GetPool<battle::InBattleComp>().GetOrAdd(holder);
    // Raised only after the range test, so an important target out of range does not hide a lesser
    // one within it.
    best = priority;
  }
  if (gun.useDetectRadius && !list.HasTarget) Chase(holder);
}

// Makes the holder follow the nearest listed target within detectRadius. The follow component is
// rewritten for each target at least as near as the last, so the final write wins and a tie goes
// to the later entry. If no target qualifies, an existing follow component is left as it is.
void AttackTargetSelectSystem::Chase(int holder) {
  const AttackTargetsComp& list = shooters_.Pool<AttackTargetsComp>().Get(holder);
  const GunHolderComp& gun = shooters_.Pool<GunHolderComp>().Get(holder);
  glm::vec3 h;
  if (!PositionOf(*world_, holder, h)) return;
  float nearest = std::numeric_limits<float>::max();
  for (int target : list.Targets) {
    glm::vec3 t;
    if (!PositionOf(*world_, target, t)) continue;
    const float d = GroundDistanceSqr(h, t);
    // Both sides are squared: with a detectRadius of 10, a target 6 and 8 units away along x and z
    // gives 100 and is still accepted.
    if (d > gun.detectRadius * gun.detectRadius || d > nearest) continue;
    auto& follow = world_->GetPool<movement::AgentFollowComp>().GetOrAdd(holder);
    follow.FollowEntity = world_->PackEntity(target);
    follow.LockInCar = false;
    follow.FollowSpeed = 5;
    follow.StopDistance = 1;
    follow.FollowDistance = 50;
    follow.StuckTimer = 3;
    nearest = d;
  }
}

// --- leave -----------------------------------------------------------------------------------

void AttackTargetLeaveSystem::CleanTarget(int target) {
  if (!world_->IsEntityAlive(target)) return;
  auto& marks = world_->GetPool<battle::TargetMarkComp>();
  if (marks.Has(target)) SetMark(marks.Get(target).markObject, false);
}

void AttackTargetLeaveSystem::Run(engine::ecs::EcsSystems&) {
  auto& exits = exits_.Pool<physics::events::OnTriggerExitEvent>();
  auto& lists = world_->GetPool<AttackTargetsComp>();
  for (int e : exits_) {
    const auto& exit = exits.Get(e);
    if (!physics::EcsPhysicsExtensions::IsValid(exit)) continue;
    const int holder = exit.SenderMonoEntity->Entity();
    const int target = exit.ColliderMonoEntity->Entity();
    if (!lists.Has(holder)) continue;
    EraseFirst(lists.Get(holder).Targets, target);
    CleanTarget(target);
    if (world_->GetPool<HpBarComp>().Has(target) &&
        world_->GetPool<HpBarUpdateComp>().Has(target)) {
      world_->GetPool<HpBarUpdateComp>().Get(target).Hide = true;
    }
  }
  // Prune examines the selected entity, so holders without a selection are passed over.
  for (int holder : shooters_) {
    if (lists.Get(holder).HasTarget) Prune(holder);
  }
  for (int holder : deadShooters_) lists.Del(holder);
}

// First drops targets that are dead or burning cars, then tests whether the holder may still
// attack the selected one. HasTarget is not changed here; the next selection sets it anew.
void AttackTargetLeaveSystem::Prune(int holder) {
  AttackTargetsComp& list = world_->GetPool<AttackTargetsComp>().Get(holder);
  auto& attackables = world_->GetPool<AttackableComp>();
  auto& dead = world_->GetPool<death::DeadComp>();
  auto& burning = world_->GetPool<car::CarFireComp>();
  auto& cars = world_->GetPool<car::CarComp>();
  std::erase_if(list.Targets, [&](int target) {
    if (!Has(*world_, target, attackables)) return false;
    const bool gone = dead.Has(target) || (cars.Has(target) && burning.Has(target));
    // The mark is hidden here because the entity number is lost once the entry is erased; erase_if
    // calls the test once per entry.
    if (gone) CleanTarget(target);
    return gone;
  });
  if (eventBus_ && eventBus_->HasEventSingleton<events::OutBattleModeEvent>()) {
    list.Targets.clear();
    CleanTarget(list.Entity);
  }
  const int current = list.Entity;
  auto& fractions = world_->GetPool<FractionComp>();
  if (!Has(*world_, current, fractions)) return;
  // A forced attack counts only for the player; for other holders the fraction list alone decides.
  const bool forcedByPlayer = world_->GetPool<player::PlayerComp>().Has(holder) &&
                              world_->GetPool<ForceAttackComp>().Has(current);
  const GunHolderComp& gun = world_->GetPool<GunHolderComp>().Get(holder);
  const bool attacked =
      gun.autoAttackFractions && gun.autoAttackFractions->contains(fractions.Get(current).fraction);
  if (!forcedByPlayer && !attacked) {
    EraseFirst(list.Targets, current);
    CleanTarget(current);
  }
}

// --- pauses and manual aim -------------------------------------------------------------------

void GunDelaySystem::Run(engine::ecs::EcsSystems&) {
  // Both pauses run side by side, so a holder that has emptied its clip waits for the longer one:
  // a delay of 0.2 and a reload of 1.5 keep it from firing for 1.5 seconds.
  const float dt = common::FrameDeltaTime(time_, "GunDelaySystem");
  for (int entity : delays_) {
    auto& delay = delays_.Pool<GunDelayComp>().Get(entity);
    delay.Time -= dt;
    if (delay.Time <= 0.0f) delays_.Pool<GunDelayComp>().Del(entity);
  }
  for (int entity : reloads_) {
    auto& reload = reloads_.Pool<GunReloadComp>().Get(entity);
    reload.Time -= dt;
    if (reload.Time <= 0.0f) reloads_.Pool<GunReloadComp>().Del(entity);
  }
}

void ManualLookAtShootTargetSystem::Run(engine::ecs::EcsSystems&) {
  for (int entity : aimers_) {
    auto& transform = aimers_.Pool<common::GameObjectComp>().Get(entity).Transform;
    if (!transform) continue;
    glm::vec3 d =
        aimers_.Pool<ManualAttackTargetComp>().Get(entity).WorldPosition - transform->Position();
    // Without the height difference the entity turns only about the vertical and does not tilt
    // towards the aim point.
    d.y = 0.0f;
    // An aim point straight above or below leaves no direction, and normalizing a zero vector
    // would give NaN. The limit applies to the squared length, so it stands for 1e-5 units.
    if (glm::dot(d, d) < 1e-10f) continue;
    transform->SetForward(glm::normalize(d));
  }
}

}  // namespace tarnwell::core::ecs::shoot
