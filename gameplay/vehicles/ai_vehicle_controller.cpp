/*
 * Drives one car to a target with two cooperating tasks. UpdatePathAsync plans a route about once
 * a second and starts a move along it; MoveAsync walks the corners and calls Steer each frame,
 * which turns the offset to the point into the car's input. Steer also notices a car that has
 * hardly moved and sets aiState to Stuck: that ends the move, and the planning task runs a
 * manoeuvre before it plans again. Starting a move cancels the one started before it.
 */
#include "gameplay/vehicles/ai_vehicle_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/nav/nav_system.h"
#include "engine/render/debug_lines.h"
#include "engine/scene/log.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/tasks/scheduler.h"
#include "engine/traffic/car.h"

namespace tarnwell::core::ecs::car::ai {

namespace {

using engine::nav::NavMeshPathStatus;
namespace tasks = engine::tasks;

constexpr float kBackSteeringAngleLimit = 155.0f;
constexpr float kSampleRadius = 5.0f;
constexpr float kPlanPeriod = 1.0f;     // s between plans while the target is reachable
constexpr float kManoeuvreTime = 1.0f;  // s an escape manoeuvre is held
constexpr float kCantMoveWait = 1.0f;   // s before and after "Cant move"

float DistanceSqr(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

const engine::nav::NavSystem* Navigation(engine::scene::World& world) {
  return engine::nav::NavSystem::Find(world);
}

}  // namespace

// Counts a running move task for as long as its frame lives.
struct AiVehicleController::MoveCount {
  Self self;
  explicit MoveCount(Self s) : self(std::move(s)) { ++self->movesRunning_; }
  // The controller can be gone before the task's frame is, hence the test.
  ~MoveCount() {
    if (self) --self->movesRunning_;
  }
  MoveCount(const MoveCount&) = delete;
  MoveCount& operator=(const MoveCount&) = delete;
};

void AiVehicleController::DeclareFields(engine::serial::Fields<AiVehicleController>& f) {
  f.Add("car", &AiVehicleController::car)
      .Add("target", &AiVehicleController::target)
      .Add("seakerOffset", &AiVehicleController::seakerOffset)
      .Add("mask", &AiVehicleController::mask)
      .Add("accelerationController", &AiVehicleController::accelerationController)
      .Add("steeringController", &AiVehicleController::steeringController)
      .Add("distanceNormalizer", &AiVehicleController::distanceNormalizer)
      .Add("angleNormalizer", &AiVehicleController::angleNormalizer)
      .Add("maxTurnDistance", &AiVehicleController::maxTurnDistance)
      .Add("parhUpdateDelta", &AiVehicleController::parhUpdateDelta);
}

// Copies the settings only. Path, stuck state and cancellation sources start fresh, so a copy does
// not share running tasks with its source. A new field in DeclareFields has to be added here too,
// or copies lose it.
AiVehicleController::AiVehicleController(const AiVehicleController& other)
    : engine::scene::Behaviour(other),
      car(other.car),
      target(other.target),
      seakerOffset(other.seakerOffset),
      mask(other.mask),
      accelerationController(other.accelerationController),
      steeringController(other.steeringController),
      distanceNormalizer(other.distanceNormalizer),
      angleNormalizer(other.angleNormalizer),
      maxTurnDistance(other.maxTurnDistance),
      parhUpdateDelta(other.parhUpdateDelta) {}

AiVehicleController::~AiVehicleController() {
  Cancel();
}

void AiVehicleController::Start() {
  if (engine::traffic::Car* c = car.Get()) {
    c->SetMaxSteering(false);
    c->SetBackSteeringAngleLimit(kBackSteeringAngleLimit);
    // Steering is never scaled by speed.
    c->SetSpeedSteeringCurves(engine::scene::DoubleCurveEvaulator::Neutral());
  }
  Run();
}

void AiVehicleController::OnDestroy() {
  Cancel();
}

// Cancelling first keeps two planning tasks from steering the same car when Run is called again.
void AiVehicleController::Run() {
  Cancel();
  stuckCheckTimer = StuckCheckTime;
  cancellationTokenSource = std::make_unique<tasks::CancellationSource>();
  UpdatePathAsync(Self(this), cancellationTokenSource->Token()).Forget();
}

// Called from OnDestroy and again from the destructor; a source that was not made yet is skipped.
void AiVehicleController::Cancel() {
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  CancelMove();
}

void AiVehicleController::CancelMove() {
  if (moveSource_) moveSource_->Cancel();
}

// Needs pathCache filled by CanMoveTo. The old move is cancelled before its source is replaced,
// since it would otherwise go on steering along the old route.
void AiVehicleController::StartMove() {
  CancelMove();
  moveSource_ = std::make_unique<tasks::CancellationSource>();
  ++movesStarted_;
  MoveAsync(Self(this), pathCache->corners, moveSource_->Token()).Forget();
}

glm::vec3 AiVehicleController::SeakerPos() const {
  return GetTransform().TransformPoint(seakerOffset);
}

// Steering brings the offset point rather than the origin onto the target, so arrival allows for
// the offset's length: (0, 0, 1.5) gives 1.6 m.
float AiVehicleController::ThreshRadius() const {
  return glm::length(seakerOffset) + 0.1f;
}

// Replans into path, which holds a value afterwards even without navigation. allowPartialPath only
// decides whether the end is moved to a mesh position within kSampleRadius; it does not filter the
// returned status.
NavMeshPathStatus AiVehicleController::CanMoveTo(
    const glm::vec3& to, bool allowPartialPath,
    std::optional<engine::nav::NavMeshPath>& path) const {
  if (!path) path.emplace();
  const engine::nav::NavSystem* nav = Navigation(GetWorld());
  if (!nav) {
    path->ClearCorners();
    return path->status;
  }
  glm::vec3 end = to;
  engine::nav::NavMeshHit hit;
  if (allowPartialPath && nav->SamplePosition(to, &hit, kSampleRadius, mask)) end = hit.position;
  nav->CalculatePath(SeakerPos(), end, mask, *path);
  return path->status;
}

// A partial route passes when its last corner is within TargetAllowDistance of the wanted point,
// height included.
bool AiVehicleController::CanGetPointFromPath(const engine::nav::NavMeshPath& path,
                                              const glm::vec3& to) {
  switch (path.status) {
    case NavMeshPathStatus::PathComplete:
      return true;
    case NavMeshPathStatus::PathInvalid:
      return false;
    case NavMeshPathStatus::PathPartial:
      break;
  }
  return !path.corners.empty() &&
         DistanceSqr(path.corners.back(), to) <= TargetAllowDistance * TargetAllowDistance;
}

void AiVehicleController::TracePath(const engine::nav::NavMeshPath& path) {
  auto& lines = engine::render::DebugLines::For(GetWorld());
  const engine::render::Color green(0.0f, 1.0f, 0.0f);
  for (std::size_t i = 1; i < path.corners.size(); ++i) {
    lines.DrawLine(path.corners[i - 1], path.corners[i], green, parhUpdateDelta);
  }
}

// The move is cancelled first so that Steer does not overwrite the manoeuvre. After an input of
// (0.5, 1) the four strategies give (0, -1), (0.5, -1), (-0.5, 1) and (-0.5, -1). The mask keeps
// the index inside the array once the counter reaches 4.
void AiVehicleController::Manoeuvre() {
  CancelMove();
  stuckStrategy &= 3;
  engine::scene::Log("Starck strategy " + std::to_string(stuckStrategy));
  if (engine::traffic::Car* c = car.Get()) {
    const glm::vec2 in = c->InputVector();
    const glm::vec2 out[4] = {{0.0f, -1.0f}, {in.x, -in.y}, {-in.x, in.y}, {-in.x, -in.y}};
    c->SetInputVector(out[stuckStrategy]);
  }
  ++stuckStrategy;
}

// Loops until the controller goes away, the token is cancelled or an exception leaves it. Stuck is
// handled at the top of a round, so it is acted on once the previous round's wait is over.
tasks::Task<> AiVehicleController::UpdatePathAsync(Self self, tasks::CancellationToken token) {
  self->aiState = State::PathFollow;
  try {
    while (self) {
      if (self->aiState == State::Stuck) {
        self->Manoeuvre();
        auto hold = tasks::Delay(kManoeuvreTime, token);
        co_await hold;
        // The controller may have been destroyed during the wait, so self is tested before it is
        // used again.
        if (!self) co_return;
        self->aiState = State::PathFollow;
        continue;
      }
      const engine::scene::Transform* aim = self->target.Get();
      if (!aim)
        throw std::runtime_error("AiVehicleController '" + self->GetGameObject().Path() +
                                 "': no target to drive to");
      const glm::vec3 to = aim->Position();
      const NavMeshPathStatus status = self->CanMoveTo(to, true, self->pathCache);
      if (status != NavMeshPathStatus::PathComplete && !CanGetPointFromPath(*self->pathCache, to)) {
        if (status == NavMeshPathStatus::PathInvalid) {
          // Lost off the mesh: drive back onto it, or, with nothing near, wait and plan again
          // rather than chase a point that is not there.
          const engine::nav::NavSystem* nav = Navigation(self->GetWorld());
          const glm::vec3 from =
              self->car ? self->car->GetTransform().Position() : self->GetTransform().Position();
          engine::nav::NavMeshHit hit;
          if (nav && nav->SamplePosition(from, &hit, kSampleRadius, self->mask)) {
            auto move = MoveAsync(self, hit.position, token);
            co_await move;
          } else {
            auto wait = tasks::Delay(kPlanPeriod, token);
            co_await wait;
          }
        } else {
          auto before = tasks::Delay(kCantMoveWait, token);
          co_await before;
          engine::scene::Log("Cant move");
          auto after = tasks::Delay(kCantMoveWait, token);
          co_await after;
        }
        continue;
      }
      self->TracePath(*self->pathCache);
      // The move restarts on the fresh route each round, so a target that moves is followed with
      // up to about a second's lag.
      self->StartMove();
      auto wait = tasks::Delay(kPlanPeriod, token);
      co_await wait;
    }
  } catch (const tasks::OperationCanceled&) {
    // The move has its own source, so cancelling the planning task's token does not reach it.
    if (self) self->CancelMove();
    throw;
  }
}

// Takes the corners by value: the task outlives the call, and the next plan overwrites pathCache.
tasks::Task<> AiVehicleController::MoveAsync(Self self, std::vector<glm::vec3> corners,
                                             tasks::CancellationToken token) {
  const MoveCount running(self);
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (!self) co_return;
    const glm::vec3 leg = i > 0 ? corners[i] - corners[i - 1] : glm::vec3(0.0f);
    const float turn = self->maxTurnDistance;
    // With corners (0, 0, 0), (0, 0, 10), (30, 0, 10) and a turn of 4, the last leg is 30 m long,
    // so the car first drives to (4, 0, 10) and then to the far corner.
    if (i > 1 && turn > 0.0f && glm::dot(leg, leg) > turn * turn) {
      auto runOut = MoveAsync(self, corners[i - 1] + glm::normalize(leg) * turn, token);
      co_await runOut;
    }
    auto corner = MoveAsync(self, corners[i], token);
    co_await corner;
  }
}

tasks::Task<> AiVehicleController::MoveAsync(Self self, glm::vec3 point,
                                             tasks::CancellationToken token) {
  // Ends on arrival, and once the controller is stuck: the planning task takes over from there.
  while (self && self->aiState != State::Stuck && self->Steer(point)) {
    auto frame = tasks::NextFrame(token);
    co_await frame;
  }
}

// Returns whether the point still has to be driven to; false ends the move, on arrival or without
// a car.
bool AiVehicleController::Steer(const glm::vec3& point) {
  engine::traffic::Car* c = car.Get();
  if (!c) return false;
  const engine::scene::Transform& body = c->GetTransform();
  c->SetCameraDirection(body.Forward());  // the car steers relative to itself
  const glm::vec3 position = GetTransform().Position();
  const float reach = ThreshRadius();
  if (DistanceSqr(position, point) < reach * reach) {
    c->SetInputVector(glm::vec2(0.0f));
    return false;
  }
  const float dt = GetWorld().GetTime().DeltaTime();
  if (!(dt > 0.0f)) return true;  // paused: the PIDs cannot take a zero step
  const glm::vec3 local = body.InverseTransformPoint(point);
  stuckCheckTimer -= dt;
  if (stuckCheckTimer <= 0.0f) {
    stuckCheckTimer = StuckCheckTime;
    // Compares positions one StuckCheckTime apart. The input is still written below, and Manoeuvre
    // later mirrors it.
    if (DistanceSqr(position, lastCheckPos) <
        SwithchBackIntegralDistanceThresh * SwithchBackIntegralDistanceThresh) {
      aiState = State::Stuck;
    } else {
      stuckStrategy = 0;  // moving normally starts the manoeuvres over
    }
    lastCheckPos = position;
  }
  // Each PID output is divided by its normalizer, which must not be zero, and cut to -1..1: with
  // angleNormalizer 30, an output of 15 gives 0.5 and 45 gives 1.
  const float x = std::clamp(
      steeringController.Update(local.x - seakerOffset.x, dt) / angleNormalizer, -1.0f, 1.0f);
  const float y =
      std::clamp(accelerationController.Update(local.z - seakerOffset.z, dt) / distanceNormalizer,
                 -1.0f, 1.0f);
  c->SetInputVector(glm::vec2(x, y));
  return true;
}

}  // namespace tarnwell::core::ecs::car::ai
