/*
 * Drives each AI car as a state machine stepped once a frame. Run drops the drivers of dead cars,
 * picks the target, sets up a new driver and calls UpdateAI. PathUpdate then plans a route into
 * the component's Path, PathFollow copies one point at a time into TargetMovePointPosition, and
 * MoveToPoint turns the offset to that point into throttle and steering. Stuck overrides the input
 * when the car has hardly moved and sends it back to planning. What the states pass on between
 * frames lives in AiCarComp.
 */
#include "gameplay/vehicles/ai_car_chase_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/common/frame_time.h"
#include "engine/nav/nav_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"

namespace tarnwell::core::ecs::car::ai {

namespace {

constexpr float kBackSteeringAngleLimit = 155.0f;
constexpr float kMinInput = 0.00001f;

float DistanceSqr(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

// A near-zero vector gives zero, because dividing by a zero length would put NaN into the car's
// input.
glm::vec2 UnitOrZero(const glm::vec2& v) {
  const float length = glm::length(v);
  return length < kMinInput ? glm::vec2(0.0f) : v / length;
}

void SetActive(const engine::scene::Ref<engine::scene::GameObject>& go, bool active) {
  if (go && go->ActiveSelf() != active) go->SetActive(active);
}

engine::traffic::TrafficComponent* PackageOf(const CarComp& car) {
  return car.TrafficCar ? car.TrafficCar->Package().Get() : nullptr;
}

}  // namespace

void AiCarChaseSystem::Run(engine::ecs::EcsSystems&) {
  const float dt = common::FrameDeltaTime(time_, "AiCarChaseSystem");
  auto& drivers = world_->GetPool<AiCarComp>();
  // The driver is removed without DisableAi, so a wreck is not handed back to the traffic.
  for (int entity : dead_) drivers.Del(entity);

  glm::vec3 player(0.0f);
  const bool hasPlayer = FindPlayer(player);
  auto& cars = drivers_.Pool<CarComp>();
  for (int entity : drivers_) {
    CarComp& car = cars.Get(entity);
    AiCarComp& ai = drivers.Get(entity);
    // Checked before the target, so a car can be given back even while there is no player.
    // DisableAi deletes the component behind ai, so ai must not be used afterwards.
    if (ai.Disable) {
      DisableAi(car, entity);
      continue;
    }
    if (!ai.HasForcedTargetPosition && !hasPlayer) continue;
    const glm::vec3 target = ai.HasForcedTargetPosition ? ai.ForcedTargetPosition : player;
    if (!ai.IsInitialized) Initialize(car, ai, entity);
    UpdateAI(car, ai, entity, target, dt);
  }
}

// Takes the car over from the traffic, once per AiCarComp. A missing package, object or drivable
// car is skipped, and the driver still counts as initialized.
void AiCarChaseSystem::Initialize(CarComp& car, AiCarComp& ai, int entity) {
  auto& objects = world_->GetPool<common::GameObjectComp>();
  engine::scene::GameObject* go =
      objects.Has(entity) ? objects.Get(entity).GameObject.Get() : nullptr;
  if (auto* package = PackageOf(car); package && go) package->StopDriving(*go);
  if (engine::traffic::Car* drivable = car.Car.Get()) {
    drivable->SetBackSteeringAngleLimit(kBackSteeringAngleLimit);
    drivable->SetSpeedSteeringCurves(config_ ? config_->SpeedSteeringMultiplier
                                             : engine::scene::DoubleCurveEvaulator::Neutral());
    drivable->SetMaxSteering(false);
    drivable->SetEnabled(true);
  }
  SetActive(car.Wheels, false);
  SetActive(car.WheelsControl, true);
  // The default state None does nothing in UpdateAI, so without this the car would never plan.
  ai.State = AiCarState::PathUpdate;
  ai.IsInitialized = true;
}

// Reverses the hand-over made by Initialize, but leaves the steering limit and curves as they were
// set. Deleting AiCarComp comes last and invalidates references to it.
void AiCarChaseSystem::DisableAi(CarComp& car, int entity) {
  auto& objects = world_->GetPool<common::GameObjectComp>();
  if (auto* package = PackageOf(car); package && objects.Has(entity)) {
    if (engine::scene::GameObject* go = objects.Get(entity).GameObject.Get()) {
      package->ContinueDriving(*go);
    }
  }
  if (car.Car) car.Car->SetEnabled(false);
  if (car.TrafficCar) car.TrafficCar->SetEnabled(true);
  SetActive(car.Wheels, true);
  SetActive(car.WheelsControl, false);
  world_->GetPool<AiCarComp>().Del(entity);
}

// Runs states until one returns Stop. At the last corner, for instance, MoveToPoint clears the
// input, PathFollow finds no corner left, PathUpdate plans, and PathFollow picks the first new
// corner, all in one frame.
void AiCarChaseSystem::UpdateAI(CarComp& car, AiCarComp& ai, int entity, const glm::vec3& target,
                                float deltaTime) {
  // A frame without time (the game paused) moves nothing on, and the PIDs cannot take it.
  if (!(deltaTime > 0.0f)) return;
  // The delay freezes the driver, timers included, and gives no new input. That is how an escape
  // manoeuvre lasts: at 0.02 s a frame, 1 s holds it for about 50 frames.
  if (ai.UpdateDelay > 0.0f) {
    ai.UpdateDelay -= deltaTime;
    return;
  }
  // A step that moves on at once runs the next state in this frame. Planning happens at most
  // once a frame, so a route without corners waits for the next one.
  bool planned = false;
  Next next = Next::Again;
  while (next == Next::Again) {
    switch (ai.State) {
      case AiCarState::PathUpdate:
        if (planned) return;
        planned = true;
        next = PathUpdate(ai, entity, target);
        break;
      case AiCarState::PathFollow:
        next = PathFollow(ai, planned);
        break;
      case AiCarState::MoveToPoint:
        next = MoveToPoint(car, ai, entity, deltaTime);
        break;
      case AiCarState::Stuck:
        Stuck(car, ai);
        next = Next::Stop;
        break;
      case AiCarState::None:
        next = Next::Stop;
        break;
    }
  }
}

AiCarChaseSystem::Next AiCarChaseSystem::PathUpdate(AiCarComp& ai, int entity,
                                                    const glm::vec3& target) {
  ai.CurrentPathCorner = 0;
  ai.PathUpdateTimer = kPathUpdateTime;
  const engine::nav::NavMeshPathStatus status = TryRecalculateCarPath(ai, entity, target);
  // TryRecalculateCarPath has made ai.Path by now, so it can be dereferenced even when planning
  // failed.
  if (status == engine::nav::NavMeshPathStatus::PathComplete ||
      CanGetPointFromPath(*ai.Path, target)) {
    ai.State = AiCarState::PathFollow;
    return Next::Again;
  }
  if (status == engine::nav::NavMeshPathStatus::PathInvalid) {
    // Off the streets: drive back onto the nearest of them for a while. With none near, a made-up
    // point would poison the PIDs for good, so wait and plan again.
    const engine::nav::NavSystem* nav = Navigation();
    const engine::scene::Transform* t = TransformOf(entity);
    engine::nav::NavMeshHit hit;
    if (nav && t && nav->SamplePosition(t->Position(), &hit, kSnapRadius, Mask)) {
      ai.TargetMovePointPosition = hit.position;
      ai.State = AiCarState::MoveToPoint;
      ai.ForceMovePointTimer = kForceMoveTime;
    } else {
      ai.UpdateDelay = kManoeuvreTime;
    }
    return Next::Stop;
  }
  ai.UpdateDelay = kManoeuvreTime;  // the route ends too far from the target
  return Next::Stop;
}

// For corners 0, 1 and 2 the targets are corner 0, corner 1, a point past corner 1 towards corner
// 2, then corner 2. CurrentPathCorner is the next corner to hand out and does not move on for the
// run-out point.
AiCarChaseSystem::Next AiCarChaseSystem::PathFollow(AiCarComp& ai, bool plannedThisFrame) {
  const int count = ai.Path ? static_cast<int>(ai.Path->corners.size()) : 0;
  if (ai.CurrentPathCorner >= count) {
    ai.State = AiCarState::PathUpdate;
    return plannedThisFrame ? Next::Stop : Next::Again;
  }
  const auto& corners = ai.Path->corners;
  const auto c = static_cast<std::size_t>(ai.CurrentPathCorner);
  if (ai.NeedCheckPathIntermediatePoint && ai.CurrentPathCorner >= 2 && ai.MaxTurnDistance > 0) {
    // A long leg starts with a run-out point just past the corner, so the car is straight in the
    // new street before it heads for the far corner.
    const glm::vec3 a = corners[c - 1];
    const glm::vec3 leg = corners[c] - a;
    // With MaxTurnDistance 4 and a 10 m leg the run-out point lies 4 m past the corner. A shorter
    // leg leaves the target where it was, and the next call takes the far corner.
    if (glm::dot(leg, leg) > ai.MaxTurnDistance * ai.MaxTurnDistance) {
      ai.TargetMovePointPosition = a + glm::normalize(leg) * ai.MaxTurnDistance;
    }
    ai.NeedCheckPathIntermediatePoint = false;
  } else {
    ai.TargetMovePointPosition = corners[c];
    ++ai.CurrentPathCorner;
    ai.NeedCheckPathIntermediatePoint = true;
  }
  ai.State = AiCarState::MoveToPoint;
  return Next::Stop;
}

AiCarChaseSystem::Next AiCarChaseSystem::MoveToPoint(CarComp& car, AiCarComp& ai, int entity,
                                                     float deltaTime) {
  const engine::scene::Transform* t = TransformOf(entity);
  engine::traffic::Car* drivable = car.Car.Get();
  if (!t) return Next::Stop;
  if (drivable) drivable->SetCameraDirection(t->Forward());  // steer relative to the car itself
  ai.ForceMovePointTimer -= deltaTime;
  ai.PathUpdateTimer -= deltaTime;
  if (ai.PathUpdateTimer <= 0.0f) {
    ai.State = AiCarState::PathFollow;
    return Next::Again;
  }
  const glm::vec3 position = t->Position();
  if (ai.ForceMovePointTimer <= 0.0f) {
    // The PIDs bring the SeekerOffset point, not the car's origin, onto the target, so the origin
    // stops about the offset's length away. An offset of (0, 0, 2) gives a reach of 2.1 m.
    const float reach = glm::length(ai.SeekerOffset) + 0.1f;
    if (DistanceSqr(position, ai.TargetMovePointPosition) < reach * reach) {
      if (drivable) drivable->SetInputVector(glm::vec2(0.0f));
      ai.State = AiCarState::PathFollow;
      return Next::Again;
    }
  }

  const glm::vec3 local = t->InverseTransformPoint(ai.TargetMovePointPosition);
  ai.StuckCheckTimer -= deltaTime;
  if (ai.StuckCheckTimer <= 0.0f) {
    ai.StuckCheckTimer = StuckCheckTime;
    // Compares with the position at the last check, not the last frame, so slow but steady driving
    // adds up. The input is still set below, and Stuck builds its manoeuvre from it.
    if (DistanceSqr(position, ai.LastCheckPos) < ai.StuckDistanceThresh * ai.StuckDistanceThresh) {
      ai.State = AiCarState::Stuck;  // handled next frame
    }
    ai.LastCheckPos = position;
  }
  // A PID output of 6 with a DistanceNormalizer of 10 gives a throttle of 0.6 * 0.8 = 0.48. With
  // steering 0.5 the direction (0.24, 0.48) is brought to length 0.48, so the input is about
  // (0.21, 0.43).
  const float a =
      std::clamp(ai.AccelerationController.Update(local.z - ai.SeekerOffset.z, deltaTime) /
                     ai.DistanceNormalizer,
                 -1.0f, 1.0f) *
      CalcMaxAccelerationMultiplier();
  const float s = std::clamp(
      ai.SteeringController.Update(local.x - ai.SeekerOffset.x, deltaTime) / ai.AngleNormalizer,
      -1.0f, 1.0f);
  // The input's length is the throttle; its direction mixes steering into it.
  const glm::vec2 input = UnitOrZero(glm::vec2(s * std::abs(a), a)) * std::abs(a);
  if (drivable) drivable->SetInputVector(input);
  return Next::Stop;
}

// Takes the next manoeuvre at each call: 0, 1, 2, 3, then 0 again, as the mask cuts 4 back to 0.
// Only the direction of the last input is used, stretched to unit length, so a gentle throttle
// does not weaken the escape.
void AiCarChaseSystem::Stuck(CarComp& car, AiCarComp& ai) {
  ai.StuckStrategy &= 3;
  engine::traffic::Car* drivable = car.Car.Get();
  const glm::vec2 d = UnitOrZero(drivable ? drivable->InputVector() : glm::vec2(0.0f));
  glm::vec2 input(0.0f, -1.0f);  // 0: straight back
  switch (ai.StuckStrategy) {
    case 1:
      input = {d.x, -d.y};  // back with the same steering
      break;
    case 2:
      input = {-d.x, d.y};  // forward with the opposite steering
      break;
    case 3:
      input = {-d.x, -d.y};  // back with the opposite steering
      break;
    default:
      break;
  }
  if (drivable) drivable->SetInputVector(input);
  ai.UpdateDelay = kManoeuvreTime;  // the manoeuvre is held for that long
  ++ai.StuckStrategy;
  ai.State = AiCarState::PathUpdate;
}

// Plans from the SeekerOffset point, the one MoveToPoint steers by, to the street position nearest
// the target. A target with no street within kSnapRadius is used as it is.
engine::nav::NavMeshPathStatus AiCarChaseSystem::TryRecalculateCarPath(AiCarComp& ai, int entity,
                                                                       const glm::vec3& target) {
  if (!ai.Path) ai.Path.emplace();
  const engine::nav::NavSystem* nav = Navigation();
  const engine::scene::Transform* t = TransformOf(entity);
  if (!nav || !t) {
    ai.Path->ClearCorners();
    return ai.Path->status;
  }
  glm::vec3 to = target;
  engine::nav::NavMeshHit hit;
  if (nav->SamplePosition(target, &hit, kSnapRadius, Mask)) to = hit.position;
  nav->CalculatePath(t->TransformPoint(ai.SeekerOffset), to, Mask, *ai.Path);
  return ai.Path->status;
}

// A partial route is judged by where it ends on the ground plane; height does not count. An end at
// (10, 0, 0) and a target at (22, 5, 16) differ by 12 and 16 m, exactly 20 m apart, and pass.
bool AiCarChaseSystem::CanGetPointFromPath(const engine::nav::NavMeshPath& path,
                                           const glm::vec3& target) {
  switch (path.status) {
    case engine::nav::NavMeshPathStatus::PathComplete:
      return true;
    case engine::nav::NavMeshPathStatus::PathInvalid:
      return false;
    case engine::nav::NavMeshPathStatus::PathPartial:
      break;
  }
  if (path.corners.empty()) return false;
  const glm::vec3 end = path.corners.back();
  const glm::vec2 d(end.x - target.x, end.z - target.z);
  return glm::dot(d, d) <= TargetAllowDistance * TargetAllowDistance;
}

// With several players the last one that has a transform wins; position stays untouched when the
// result is false.
bool AiCarChaseSystem::FindPlayer(glm::vec3& position) {
  bool found = false;
  auto& objects = players_.Pool<common::GameObjectComp>();
  for (int entity : players_) {
    if (const engine::scene::Transform* t = objects.Get(entity).Transform.Get()) {
      position = t->Position();
      found = true;
    }
  }
  return found;
}

engine::scene::Transform* AiCarChaseSystem::TransformOf(int entity) const {
  auto& objects = world_->GetPool<common::GameObjectComp>();
  return objects.Has(entity) ? objects.Get(entity).Transform.Get() : nullptr;
}

// May return null, which callers have to check; without an injected scene the current navigation
// is used.
const engine::nav::NavSystem* AiCarChaseSystem::Navigation() const {
  return scene_ ? engine::nav::NavSystem::Find(*scene_) : engine::nav::NavSystem::Current();
}

}  // namespace tarnwell::core::ecs::car::ai
