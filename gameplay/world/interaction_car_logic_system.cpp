/*
 * Lets interaction points react to a car entering their trigger, then keeps them disabled for a
 * while. CarsArriving makes the calls and puts a countdown on the point, SomethingStaying holds
 * that countdown up while a car or human is inside, and Restoring runs it down and brings the
 * point back. The steps share their state through InteractionCarLogicDisabledComp, and stays come
 * before the countdown so that an occupied point is topped up first.
 */
#include "gameplay/world/interaction_car_logic_system.h"

#include <algorithm>

#include "core/common/common_components.h"
#include "core/common/frame_time.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/physics/collider.h"
#include "gameplay/vehicles/car_components.h"

namespace tarnwell::core::ecs::interactions::car_logic {

namespace {

using physics::EcsPhysicsExtensions;

}  // namespace

void InteractionCarLogicSystem::Run(engine::ecs::EcsSystems&) {
  CarsArriving();
  SomethingStaying();
  Restoring();
}

void InteractionCarLogicSystem::CarsArriving() {
  auto& logic = world_->GetPool<InteractionCarLogicComp>();
  auto& cars = world_->GetPool<car::CarComp>();
  auto& manual = world_->GetPool<InteractionManualDisableComp>();
  auto& disabled = world_->GetPool<InteractionCarLogicDisabledComp>();
  auto& cooldowns = world_->GetPool<InteractionCooldownComp>();
  auto& events = enters_.Pool<physics::events::OnTriggerEnterEvent>();
  for (int event : enters_) {
    const auto& enter = events.Get(event);
    // Both entity links are dereferenced next, so this test has to come first.
    if (!EcsPhysicsExtensions::IsValid(enter)) continue;
    const int point = enter.SenderMonoEntity->Entity();
    const int other = enter.ColliderMonoEntity->Entity();
    // A point with either record ignores cars, so the second of two cars arriving in one frame
    // normally finds the records left by the first.
    if (!logic.Has(point) || !cars.Has(other) || manual.Has(point) || disabled.Has(point)) continue;
    InteractionCarLogicComp& reacts = logic.Get(point);
    if (cooldowns.Has(point)) {
      reacts.onInteractInactive.Invoke();
    } else {
      reacts.onInteract.Invoke();
    }
    // A call may have removed the point's records.
    if (!world_->IsEntityAlive(point) || !logic.Has(point)) continue;
    // Looks the component up again, since the reference taken before the calls may no longer hold.
    // A record the calls added themselves keeps its own time.
    if (!disabled.Has(point)) disabled.Add(point).Time = logic.Get(point).disableTime;
    if (!manual.Has(point)) manual.Add(point);
  }
}

void InteractionCarLogicSystem::SomethingStaying() {
  auto& disabled = world_->GetPool<InteractionCarLogicDisabledComp>();
  auto& cars = world_->GetPool<car::CarComp>();
  auto& humans = world_->GetPool<common::HumanComp>();
  auto& events = stays_.Pool<physics::events::OnTriggerStayEvent>();
  for (int event : stays_) {
    const auto& stay = events.Get(event);
    if (!EcsPhysicsExtensions::IsValid(stay)) continue;
    const int point = stay.SenderMonoEntity->Entity();
    const int other = stay.ColliderMonoEntity->Entity();
    if (!disabled.Has(point) || !(cars.Has(other) || humans.Has(other))) continue;
    float& time = disabled.Get(point).Time;
    // Raises a short rest and leaves a long one: 0.2 becomes 0.5, while 3 stays 3. The point thus
    // comes back about half a second after the last stay at the earliest, unless a single frame
    // lasts that long.
    time = std::max(time, 0.5f);
  }
}

void InteractionCarLogicSystem::Restoring() {
  const float dt = common::FrameDeltaTime(time_, "InteractionCarLogicSystem");
  auto& visibility = world_->GetPool<InteractionPointChangeVisibilityComp>();
  for (int point : disabledPoints_) {
    float& time = disabledPoints_.Get<InteractionCarLogicDisabledComp>(point).Time;
    time -= dt;
    if (time > 0.0f) continue;
    // The calls run while the point still carries its disabling record, and they may destroy it,
    // hence the check that follows.
    disabledPoints_.Get<InteractionCarLogicComp>(point).onRestore.Invoke();
    auto& logic = world_->GetPool<InteractionCarLogicComp>();
    if (!world_->IsEntityAlive(point) || !logic.Has(point)) continue;
    const InteractionCarLogicComp& reacts = logic.Get(point);
    if (!visibility.Has(point)) visibility.Add(point);
    // Set on a record that was already there too, so an earlier false is overwritten.
    visibility.Get(point).IsActive = true;
    // Serves only to ask whether the filter holds a player; with none, the collider keeps its
    // trigger setting.
    for ([[maybe_unused]] int player : playersOnFoot_) {
      if (auto* collider = reacts.collider.Get()) collider->SetTrigger(false);
    }
    // Both records go together, because CarsArriving refuses a point that still has either.
    world_->GetPool<InteractionCarLogicDisabledComp>().Del(point);
    world_->GetPool<InteractionManualDisableComp>().Del(point);
  }
}

}  // namespace tarnwell::core::ecs::interactions::car_logic
