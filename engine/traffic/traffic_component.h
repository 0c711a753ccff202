#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/traffic/lane_graph.h"
#include "engine/traffic/traffic_simulation.h"

namespace engine::serial {
template <class T>
class Fields;
class TypeRegistry;
}  // namespace engine::serial
namespace engine::scene {
class GameObject;
class Transform;
}  // namespace engine::scene

namespace engine::traffic {

class TrafficCar;

// The traffic of a level: car lanes, crossings with lights, vehicle templates and a maximum
// vehicle count. Once started with a follower it keeps `density` vehicles on the lanes around
// the follower: it spawns them from a pool (template copies under its own object) between
// `minSpawnDistance` and `spawnRadius` of the follower and takes back those farther than
// `despawnRadius` or at the end of a road. Each fixed step it drives its vehicles (see
// TrafficSimulation) and moves their bodies itself: a Rigidbody is made kinematic and moved, an
// object without one is placed (a spawned car's Car is switched off for that). A vehicle is
// driven while its object is active, its TrafficCar enabled, its Car (if any) disabled and
// nobody asked to stop driving it; a vehicle that is not driven is off the lanes and is left
// where it is.
class TrafficComponent final : public scene::Behaviour {
 public:
  TrafficComponent();
  TrafficComponent(const TrafficComponent& other);
  ~TrafficComponent() override;
  static void DeclareFields(serial::Fields<TrafficComponent>& fields);

  // Replaces the lanes (before or after the start); throws LaneGraphError naming the level and
  // the way point when they do not hold together.
  void SetLanes(std::vector<TrafficLane> lanes, std::vector<TrafficCrossing> crossings = {});
  void SetVehicleTemplates(std::vector<scene::Ref<scene::GameObject>> templates);
  void SetMaxVehicleCount(int count);
  void SetDriving(const TrafficDriving& driving);

  // From now on vehicles are spawned and removed around `follower`.
  void StartTraffic(scene::Ref<scene::Transform> follower);
  bool Started() const { return started_; }
  // The configured maximum, also before the start.
  int MaxVehicleCount() const { return maxVehicles_; }
  // How many vehicles to keep on the lanes; clamped to [0, MaxVehicleCount()].
  void SetDensity(int vehicles);
  int Density() const { return density_; }

  // False while not started (nothing is done). A name of no way point is warned about.
  // Disabling also takes back the vehicles within `kBlockClearRadius` of `center` that drive to
  // or from those way points, so none is left inside what blocks the road.
  bool DisableWayPointsByNames(const glm::vec3& center,
                               const std::unordered_set<std::string>& names);
  bool EnableWayPointsByNames(const std::unordered_set<std::string>& names);
  // Way points within `radius` of `center` (boundary included) are no longer used.
  void DisableWayPointsOnArea(const glm::vec3& center, float radius);
  void EnableAllWayPoints();

  // Each by the car's object; a car the package does not have is a no-op.
  // Forgets the vehicle: the object stays as it is and no longer belongs to the traffic. Handed
  // back (its TrafficCar enabled and its Car disabled, at a later step), it rejoins the pool.
  void RemoveVehicle(scene::GameObject& car);
  // The package stops moving the car (its body becomes dynamic again, at the car's speed).
  void StopDriving(scene::GameObject& car);
  // The car rejoins the lanes at the nearest enabled edge.
  void ContinueDriving(scene::GameObject& car);

  // Vehicles the package has, driven or not; those it drives on the lanes now.
  int VehicleCount() const;
  int DrivenCount() const;
  bool Has(const scene::GameObject& car) const;
  bool Drives(const scene::GameObject& car) const;
  const TrafficSimulation* Simulation() const { return simulation_.get(); }

  // One step of dt seconds (what each fixed step runs while started and enabled).
  void Step(float dt);

  static constexpr float kBlockClearRadius = 25.0f;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  friend class TrafficCar;
  struct Vehicle;

  void Rebuild();
  std::string LevelName() const;
  void HandBack(TrafficCar& car);
  void SetEnabledByNames(const std::unordered_set<std::string>& names, bool enabled);
  int IndexOf(const scene::GameObject& car) const;
  Vehicle* Find(const scene::GameObject& car);
  bool ShouldDrive(const Vehicle& v) const;
  void Release(Vehicle& v, bool giveVelocity);
  void Drive(Vehicle& v);
  void Place(Vehicle& v);
  void TakeBackHandedCars();
  void Despawn(std::size_t index);
  void DespawnFar();
  void SpawnUpToDensity();
  scene::Ref<scene::GameObject> TakeInstance();

  // Editor-set fields.
  std::vector<TrafficLane> lanes_;
  std::vector<TrafficCrossing> crossings_;
  std::vector<scene::Ref<scene::GameObject>> vehicleTemplates_;
  int maxVehicles_ = 20;
  float spawnRadius_ = 150.0f;
  float minSpawnDistance_ = 30.0f;
  float despawnRadius_ = 180.0f;
  float cruiseSpeed_ = 10.0f;
  float acceleration_ = 3.0f;
  float deceleration_ = 6.0f;
  float vehicleLength_ = 5.5f;
  float spacing_ = 3.0f;
  float turnRate_ = 240.0f;  // degrees per second a vehicle's heading turns at most

  bool started_ = false;
  int density_ = 0;
  bool densitySet_ = false;
  bool spawning_ = false;
  scene::Ref<scene::Transform> follower_;
  std::unique_ptr<TrafficSimulation> simulation_;
  std::vector<Vehicle> vehicles_;
  std::vector<scene::Ref<scene::GameObject>> idle_;
  std::vector<scene::Ref<TrafficCar>> handedBack_;
};

// Registers "Car", "TrafficCar" and "TrafficComponent" for scene and prefab files:
//   "Car"              maxEngineForce, maxBrakeForce, idleBrakeForce, maxSpeed, maxReverseSpeed,
//                      maxSteeringAngle, wheelRadius, suspensionRestLength,
//                      backSteeringAngleLimit, maxSteering, wheelsControl ({"ref": id})
//   "TrafficCar"       (no fields)
//   "TrafficComponent" lanes, crossings, vehicleTemplates, maxVehicles, spawnRadius,
//                      minSpawnDistance, despawnRadius, cruiseSpeed, acceleration,
//                      deceleration, vehicleLength, spacing, turnRate
void RegisterTrafficTypes(serial::TypeRegistry& registry);

}  // namespace engine::traffic
