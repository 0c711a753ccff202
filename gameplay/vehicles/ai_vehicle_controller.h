#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "core/utils/controllers/pid.h"
#include "engine/nav/nav_mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace engine::serial {
template <class T>
class Fields;
}
namespace engine::scene {
class Transform;
}
namespace engine::traffic {
class Car;
}

namespace tarnwell::core::ecs::car::ai {

// Drives one car to a target object over the navigation mesh, without the entity world. Once
// started, a planning task plans the route every second and restarts a move task on it; the
// move task steers the car's drivable-car component toward each corner with the two PIDs (with
// a run-out point past a corner before a long leg) and marks the controller stuck when it stops
// moving, upon which the planning task holds one of four escape manoeuvres for a second. At most
// one move task steers at a time. Both tasks run on the game's task scheduler and hold the
// controller by handle: destroying it, or calling Run again, ends them.
class AiVehicleController final : public engine::scene::Behaviour {
 public:
  enum class State : std::uint8_t { None = 0, PathFollow = 1, Stuck = 2 };

  static constexpr float TargetAllowDistance = 5.0f;
  static constexpr float StuckCheckTime = 1.0f;
  static constexpr float SwithchBackIntegralDistanceThresh = 0.5f;

  // Editor-set fields.
  engine::scene::Ref<engine::traffic::Car> car;
  engine::scene::Ref<engine::scene::Transform> target;
  glm::vec3 seakerOffset{0.0f};
  int mask = -1;  // every area
  PID accelerationController;
  PID steeringController;
  float distanceNormalizer = 0.0f;
  float angleNormalizer = 0.0f;
  float maxTurnDistance = 3.0f;  // 0: no run-out points
  float parhUpdateDelta = 1.0f;  // s the route lines stay drawn

  AiVehicleController() = default;
  // A copy takes the editor-set fields; it runs nothing until it starts.
  AiVehicleController(const AiVehicleController& other);
  ~AiVehicleController() override;
  static void DeclareFields(engine::serial::Fields<AiVehicleController>& fields);

  // Cancels what runs and starts planning anew.
  void Run();
  // Stops both tasks.
  void Cancel();

  glm::vec3 SeakerPos() const;
  float ThreshRadius() const;
  engine::nav::NavMeshPathStatus CanMoveTo(const glm::vec3& to, bool allowPartialPath,
                                           std::optional<engine::nav::NavMeshPath>& path) const;
  static bool CanGetPointFromPath(const engine::nav::NavMeshPath& path, const glm::vec3& to);
  // Each leg of the route as a green debug line for parhUpdateDelta seconds.
  void TracePath(const engine::nav::NavMeshPath& path);

  State AiState() const { return aiState; }
  std::uint8_t StuckStrategy() const { return stuckStrategy; }
  const std::optional<engine::nav::NavMeshPath>& PathCache() const { return pathCache; }
  // How many move tasks were started on a planned route, and how many are running now.
  int MovesStarted() const { return movesStarted_; }
  int MovesRunning() const { return movesRunning_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  using Self = engine::scene::Ref<AiVehicleController>;
  struct MoveCount;

  static engine::tasks::Task<> UpdatePathAsync(Self self, engine::tasks::CancellationToken token);
  static engine::tasks::Task<> MoveAsync(Self self, std::vector<glm::vec3> corners,
                                         engine::tasks::CancellationToken token);
  static engine::tasks::Task<> MoveAsync(Self self, glm::vec3 point,
                                         engine::tasks::CancellationToken token);
  // One frame of driving toward `point`; false once there.
  bool Steer(const glm::vec3& point);
  void Manoeuvre();
  void CancelMove();
  void StartMove();

  float stuckCheckTimer = 0.0f;
  std::uint8_t stuckStrategy = 0;
  glm::vec3 lastCheckPos{0.0f};
  std::optional<engine::nav::NavMeshPath> pathCache;
  std::unique_ptr<engine::tasks::CancellationSource> cancellationTokenSource;
  std::unique_ptr<engine::tasks::CancellationSource> moveSource_;
  State aiState = State::None;
  int movesStarted_ = 0;
  int movesRunning_ = 0;
};

}  // namespace tarnwell::core::ecs::car::ai
