/*
 * Keeps cars driving along the lanes around a follower, moving each to where a TrafficSimulation
 * has it. Rebuild makes the simulation from the lane settings, StartTraffic lets FixedUpdate run
 * Step, and Step matches cars to the simulation, despawns, spawns, advances and places them. A
 * vehicle's slot is its link to the simulation: 0 or more while driven, -1 while the car is left
 * to others. Despawned cars wait in idle_ for reuse, and cars given away return there through
 * handedBack_. Despawn erases from vehicles_, so pointers and indices into it must not be kept
 * across that call.
 */
#include "engine/traffic/traffic_component.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/serial/fields.h"
#include "engine/serial/type_registry.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"

namespace engine::traffic {

namespace {

// Caps new cars per step, so filling up to the density is spread over several steps.
constexpr int kSpawnsPerStep = 4;

// Yaw 0 looks along +z and 90 along +x, which matches the rotation about +y that YawRotation
// builds.
float YawOf(const glm::vec3& heading) {
  return glm::degrees(std::atan2(heading.x, heading.z));
}

glm::quat YawRotation(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Turns `from` toward `to` (degrees) by at most `step`, the short way round.
float TurnToward(float from, float to, float step) {
  // From 170 to -170 the sum is 200, so delta is 20 and the turn crosses 180 instead of going 340
  // degrees back.
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  delta = std::clamp(delta, -step, step);
  return from + delta;
}

}  // namespace

struct TrafficComponent::Vehicle {
  scene::Ref<scene::GameObject> object;
  scene::Ref<TrafficCar> car;
  scene::Ref<physics::Rigidbody> body;
  scene::Ref<Car> drivable;
  int slot = -1;  // in the simulation while driven
  bool stopped = false;
  // Set only when Place switched the body to kinematic, so that Release undoes just that and
  // leaves a body that was kinematic already as it is.
  bool madeKinematic = false;
  float yaw = 0.0f;  // the heading shown, degrees
};

void TrafficComponent::DeclareFields(serial::Fields<TrafficComponent>& f) {
  f.Add("lanes", &TrafficComponent::lanes_)
      .Add("crossings", &TrafficComponent::crossings_)
      .Add("vehicleTemplates", &TrafficComponent::vehicleTemplates_)
      .Add("maxVehicles", &TrafficComponent::maxVehicles_)
      .Add("spawnRadius", &TrafficComponent::spawnRadius_)
      .Add("minSpawnDistance", &TrafficComponent::minSpawnDistance_)
      .Add("despawnRadius", &TrafficComponent::despawnRadius_)
      .Add("cruiseSpeed", &TrafficComponent::cruiseSpeed_)
      .Add("acceleration", &TrafficComponent::acceleration_)
      .Add("deceleration", &TrafficComponent::deceleration_)
      .Add("vehicleLength", &TrafficComponent::vehicleLength_)
      .Add("spacing", &TrafficComponent::spacing_)
      .Add("turnRate", &TrafficComponent::turnRate_);
}

void RegisterTrafficTypes(serial::TypeRegistry& registry) {
  registry.Register<Car>("Car");
  registry.Register<TrafficCar>("TrafficCar");
  registry.Register<TrafficComponent>("TrafficComponent");
}

TrafficComponent::TrafficComponent() = default;

// Copies the settings alone. The simulation, the vehicles and the pool are not taken over, so two
// components never steer the same cars; the copy gets its own simulation in Rebuild.
TrafficComponent::TrafficComponent(const TrafficComponent& other)
    : scene::Behaviour(other),
      lanes_(other.lanes_),
      crossings_(other.crossings_),
      vehicleTemplates_(other.vehicleTemplates_),
      maxVehicles_(other.maxVehicles_),
      spawnRadius_(other.spawnRadius_),
      minSpawnDistance_(other.minSpawnDistance_),
      despawnRadius_(other.despawnRadius_),
      cruiseSpeed_(other.cruiseSpeed_),
      acceleration_(other.acceleration_),
      deceleration_(other.deceleration_),
      vehicleLength_(other.vehicleLength_),
      spacing_(other.spacing_),
      turnRate_(other.turnRate_) {}

// Defaulted here, where Vehicle is a complete type, as destroying the vector of vehicles requires.
TrafficComponent::~TrafficComponent() = default;

std::string TrafficComponent::LevelName() const {
  const std::string& scene = GetGameObject().GetScene().Name();
  return scene.empty() ? GetGameObject().Name() : scene;
}

void TrafficComponent::Awake() {
  // A negative maximum must be gone before SetDensity uses it as the upper bound of std::clamp,
  // which needs a bound not below 0.
  maxVehicles_ = std::max(maxVehicles_, 0);
  Rebuild();
}

// The graph is built first because Build can throw, and the running traffic must then stay
// untouched. The cars are despawned while the old simulation still exists, since Release removes
// their slots from it. The new graph starts with every way point enabled, so earlier disabling
// does not carry over.
void TrafficComponent::Rebuild() {
  LaneGraph graph = LaneGraph::Build(LevelName(), lanes_, crossings_);
  while (!vehicles_.empty()) Despawn(vehicles_.size() - 1);
  TrafficDriving driving;
  driving.cruiseSpeed = cruiseSpeed_;
  driving.acceleration = acceleration_;
  driving.deceleration = deceleration_;
  driving.vehicleLength = vehicleLength_;
  driving.spacing = spacing_;
  const auto seed = static_cast<std::uint32_t>(GetWorld().GetRandom().Range(0, 1 << 30));
  simulation_ = std::make_unique<TrafficSimulation>(std::move(graph), driving, seed);
}

void TrafficComponent::SetLanes(std::vector<TrafficLane> lanes,
                                std::vector<TrafficCrossing> crossings) {
  // Checked before anything changes: bad lanes leave the traffic as it was.
  LaneGraph::Build(LevelName(), lanes, crossings);
  lanes_ = std::move(lanes);
  crossings_ = std::move(crossings);
  Rebuild();
}

void TrafficComponent::SetVehicleTemplates(std::vector<scene::Ref<scene::GameObject>> templates) {
  vehicleTemplates_ = std::move(templates);
}

void TrafficComponent::SetMaxVehicleCount(int count) {
  maxVehicles_ = std::max(count, 0);
  // Lowering the maximum pulls the density down with it; raising it leaves the density where it
  // was.
  density_ = std::min(density_, maxVehicles_);
}

void TrafficComponent::SetDriving(const TrafficDriving& driving) {
  cruiseSpeed_ = driving.cruiseSpeed;
  acceleration_ = driving.acceleration;
  deceleration_ = driving.deceleration;
  vehicleLength_ = driving.vehicleLength;
  spacing_ = driving.spacing;
  // The simulation receives these values when it is constructed, so a change needs a new one. This
  // despawns all current vehicles, stopped ones included.
  Rebuild();
}

void TrafficComponent::StartTraffic(scene::Ref<scene::Transform> follower) {
  // There is no simulation when the lanes threw in Rebuild.
  if (!simulation_) {
    scene::LogError("the traffic of level '" + LevelName() + "' cannot start: its lanes failed");
    return;
  }
  follower_ = std::move(follower);
  // A density chosen before the start is kept; otherwise traffic fills up to the maximum.
  if (!densitySet_) density_ = maxVehicles_;
  started_ = true;
}

void TrafficComponent::SetDensity(int vehicles) {
  density_ = std::clamp(vehicles, 0, maxVehicles_);
  densitySet_ = true;
}

bool TrafficComponent::DisableWayPointsByNames(const glm::vec3& center,
                                               const std::unordered_set<std::string>& names) {
  if (!started_ || !simulation_) return false;
  // The points are disabled before the loop, which reads their state to find the cars to clear.
  SetEnabledByNames(names, false);
  LaneGraph& graph = simulation_->Graph();
  // Runs backward because Despawn erases the entry and shifts the later ones down.
  for (std::size_t i = vehicles_.size(); i-- > 0;) {
    const int slot = vehicles_[i].slot;
    if (slot < 0) continue;
    const int edge = simulation_->Edge(slot);
    // A car counts as blocked when either end of its edge is disabled, whether by this call or an
    // earlier one.
    const bool blocked = !graph.Enabled(graph.EdgeFrom(edge)) || !graph.Enabled(graph.EdgeTo(edge));
    const glm::vec3 d = simulation_->Position(slot) - center;
    if (blocked && glm::dot(d, d) <= kBlockClearRadius * kBlockClearRadius) Despawn(i);
  }
  return true;
}

bool TrafficComponent::EnableWayPointsByNames(const std::unordered_set<std::string>& names) {
  if (!started_ || !simulation_) return false;
  SetEnabledByNames(names, true);
  return true;
}

// Needs a simulation, which both callers check. An unknown name is only logged, and the remaining
// names still take effect.
void TrafficComponent::SetEnabledByNames(const std::unordered_set<std::string>& names,
                                         bool enabled) {
  LaneGraph& graph = simulation_->Graph();
  for (const std::string& name : names) {
    const int point = graph.Find(name);
    if (point >= 0) {
      graph.SetEnabled(point, enabled);
    } else {
      scene::LogWarning("the traffic of level '" + LevelName() + "' has no way point named '" +
                        name + "'");
    }
  }
}

// Works before the traffic has started and leaves cars already in the area driving, unlike
// DisableWayPointsByNames. A point exactly at the radius is included.
void TrafficComponent::DisableWayPointsOnArea(const glm::vec3& center, float radius) {
  if (!simulation_) return;
  LaneGraph& graph = simulation_->Graph();
  for (int p = 0; p < graph.PointCount(); ++p) {
    const glm::vec3 d = graph.Position(p) - center;
    if (glm::dot(d, d) <= radius * radius) graph.SetEnabled(p, false);
  }
}

void TrafficComponent::EnableAllWayPoints() {
  if (simulation_) simulation_->Graph().EnableAll();
}

int TrafficComponent::IndexOf(const scene::GameObject& car) const {
  for (std::size_t i = 0; i < vehicles_.size(); ++i) {
    if (vehicles_[i].object.Get() == &car) return static_cast<int>(i);
  }
  return -1;
}

// The pointer goes into vehicles_ and is valid only until that vector next grows or shrinks.
TrafficComponent::Vehicle* TrafficComponent::Find(const scene::GameObject& car) {
  const int index = IndexOf(car);
  return index < 0 ? nullptr : &vehicles_[index];
}

bool TrafficComponent::Has(const scene::GameObject& car) const {
  return IndexOf(car) >= 0;
}

bool TrafficComponent::Drives(const scene::GameObject& car) const {
  const int index = IndexOf(car);
  return index >= 0 && vehicles_[index].slot >= 0;
}

int TrafficComponent::VehicleCount() const {
  return static_cast<int>(vehicles_.size());
}

int TrafficComponent::DrivenCount() const {
  return static_cast<int>(std::count_if(vehicles_.begin(), vehicles_.end(),
                                        [](const Vehicle& v) { return v.slot >= 0; }));
}

void TrafficComponent::RemoveVehicle(scene::GameObject& car) {
  Vehicle* v = Find(car);
  if (!v) return;
  Release(*v, false);
  // Copied out because the erase below invalidates v. HandBack must come after the erase, as it
  // ignores cars that are still in vehicles_.
  const scene::Ref<TrafficCar> watched = v->car;
  vehicles_.erase(vehicles_.begin() + (v - vehicles_.data()));
  // Watched from now on: once its TrafficCar is enabled and its Car is not, it is handed back.
  if (TrafficCar* trafficCar = watched.Get()) HandBack(*trafficCar);
}

// The car stays in vehicles_ and counts toward VehicleCount, but loses its slot. A body that Place
// made kinematic keeps the lane velocity, so the car rolls on instead of halting at once.
void TrafficComponent::StopDriving(scene::GameObject& car) {
  Vehicle* v = Find(car);
  if (!v) return;
  v->stopped = true;
  Release(*v, true);
}

void TrafficComponent::ContinueDriving(scene::GameObject& car) {
  // Only clears the flag; the next Step finds the car without a slot and puts it back on the
  // lanes, provided ShouldDrive agrees.
  if (Vehicle* v = Find(car)) v->stopped = false;
}

void TrafficComponent::HandBack(TrafficCar& car) {
  // The spawning_ flag keeps out calls made while SpawnUpToDensity activates a car that is not in
  // vehicles_ yet.
  if (spawning_ || Has(car.GetGameObject())) return;
  const scene::Ref<TrafficCar> ref(&car);
  if (std::find(handedBack_.begin(), handedBack_.end(), ref) == handedBack_.end()) {
    handedBack_.push_back(ref);
  }
}

// Decides each step whether the package or someone else moves the car. An enabled Car wins over
// the traffic, and a disabled TrafficCar takes the car out of it; an object lacking either
// component is not held back by it.
bool TrafficComponent::ShouldDrive(const Vehicle& v) const {
  const scene::GameObject* object = v.object.Get();
  if (v.stopped || !object || !object->ActiveInHierarchy()) return false;
  if (const TrafficCar* car = v.car.Get(); car && !car->Enabled()) return false;
  if (const Car* drivable = v.drivable.Get(); drivable && drivable->Enabled()) return false;
  return true;
}

// Ends the package's control of a car. Calling it again does nothing, since the slot is then -1
// and madeKinematic is false.
void TrafficComponent::Release(Vehicle& v, bool giveVelocity) {
  glm::vec3 velocity(0.0f);
  if (v.slot >= 0) {
    // Read before Remove, because the slot must not be used afterwards.
    velocity = simulation_->Heading(v.slot) * simulation_->Speed(v.slot);
    simulation_->Remove(v.slot);
    v.slot = -1;
  }
  physics::Rigidbody* body = v.body.Get();
  if (body && v.madeKinematic) {
    body->SetKinematic(false);
    if (giveVelocity) body->SetVelocity(velocity);
  }
  v.madeKinematic = false;
}

void TrafficComponent::Place(Vehicle& v) {
  const glm::vec3 position = simulation_->Position(v.slot);
  const glm::quat rotation = YawRotation(v.yaw);
  physics::Rigidbody* body = v.body.Get();
  if (body && body->Core()) {
    // The switch happens on the first placement only; later steps find the body kinematic and just
    // move it.
    if (!body->IsKinematic()) {
      body->SetKinematic(true);
      v.madeKinematic = true;
    }
    body->Core()->MovePose(physics::Pose{position, rotation});
  } else {
    // Without a body core there is nothing for physics to move, so the transform is set directly.
    v.object->GetTransform().SetPositionAndRotation(position, rotation);
  }
}

void TrafficComponent::TakeBackHandedCars() {
  // An entry leaves the list when its car is gone, is already in vehicles_ again, or has just been
  // put into the pool. One whose TrafficCar is off or whose Car is still on stays and is tried
  // again next step.
  std::erase_if(handedBack_, [this](const scene::Ref<TrafficCar>& ref) {
    TrafficCar* car = ref.Get();
    if (!car || Has(car->GetGameObject())) return true;
    const Car* drivable = car->GetComponent<Car>().Get();
    if (!car->Enabled() || (drivable && drivable->Enabled())) return false;  // not yet
    car->GetGameObject().SetActive(false);
    idle_.emplace_back(&car->GetGameObject());
    return true;
  });
}

void TrafficComponent::Despawn(std::size_t index) {
  Vehicle& v = vehicles_[index];
  // Must come before the erase, or the slot would stay occupied in the simulation with no vehicle
  // owning it.
  Release(v, false);
  if (scene::GameObject* object = v.object.Get()) {
    object->SetActive(false);
    idle_.push_back(v.object);
  }
  vehicles_.erase(vehicles_.begin() + static_cast<std::ptrdiff_t>(index));
}

void TrafficComponent::DespawnFar() {
  const scene::Transform* follower = follower_.Get();
  if (!follower) return;
  const glm::vec3 center = follower->Position();
  for (std::size_t i = vehicles_.size(); i-- > 0;) {
    const int slot = vehicles_[i].slot;
    if (slot < 0) continue;
    const glm::vec3 d = simulation_->Position(slot) - center;
    if (glm::dot(d, d) > despawnRadius_ * despawnRadius_) Despawn(i);
  }
  // Fewer wanted: the farthest go first.
  for (int excess = DrivenCount() - density_; excess > 0; --excess) {
    std::size_t farthest = vehicles_.size();
    // Starts below zero so that even a car exactly at the centre can be chosen. As excess is
    // positive, at least one driven car exists.
    float best = -1.0f;
    for (std::size_t i = 0; i < vehicles_.size(); ++i) {
      if (vehicles_[i].slot < 0) continue;
      const glm::vec3 d = simulation_->Position(vehicles_[i].slot) - center;
      if (glm::dot(d, d) > best) {
        best = glm::dot(d, d);
        farthest = i;
      }
    }
    Despawn(farthest);
  }
}

scene::Ref<scene::GameObject> TrafficComponent::TakeInstance() {
  // Pooled references whose object has been destroyed meanwhile are dropped on the way.
  while (!idle_.empty()) {
    scene::Ref<scene::GameObject> object = idle_.back();
    idle_.pop_back();
    if (object) return object;
  }
  if (vehicleTemplates_.empty()) return {};
  const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(vehicleTemplates_.size()));
  return scene::Instantiate(vehicleTemplates_[pick], scene::Ref<scene::Transform>(&GetTransform()));
}

void TrafficComponent::SpawnUpToDensity() {
  const scene::Transform* follower = follower_.Get();
  if (!follower) return;
  const glm::vec3 center = follower->Position();
  // Cars the package has but does not drive (taken over, switched off) are not replaced without
  // end: at most as many again as the maximum.
  for (int n = 0;
       n < kSpawnsPerStep && DrivenCount() < density_ && VehicleCount() < 2 * maxVehicles_; ++n) {
    // The minimum distance keeps new cars from appearing right beside the follower. A negative
    // result means no edge fits, and the next step tries again.
    const int edge = simulation_->FindSpawnEdge(center, minSpawnDistance_, spawnRadius_);
    if (edge < 0) return;
    spawning_ = true;
    scene::Ref<scene::GameObject> object = TakeInstance();
    if (object) object->SetActive(true);
    spawning_ = false;
    if (!object) return;
    Vehicle v;
    v.object = object;
    v.car = object->GetComponent<TrafficCar>();
    v.body = object->GetComponent<physics::Rigidbody>();
    v.drivable = object->GetComponent<Car>();
    // In traffic the package moves the car, not its Car.
    if (Car* drivable = v.drivable.Get()) drivable->SetEnabled(false);
    // Lets TrafficCar::OnEnable find its way back to this package after the car has been removed.
    if (TrafficCar* car = v.car.Get()) car->SetPackage(scene::Ref<TrafficComponent>(this));
    v.slot = simulation_->Add(edge, 0.0f, cruiseSpeed_ * 0.5f);
    // Takes the heading at once, so a new car does not start by turning from a stale yaw.
    v.yaw = YawOf(simulation_->Heading(v.slot));
    object->GetTransform().SetPositionAndRotation(simulation_->Position(v.slot),
                                                  YawRotation(v.yaw));
    vehicles_.push_back(std::move(v));
  }
}

// The order matters: handed-back cars and despawned ones reach the pool before spawning draws from
// it, and the simulation advances before cars are placed, so they show this step's positions.
void TrafficComponent::Step(float dt) {
  if (!simulation_) return;
  TakeBackHandedCars();
  for (std::size_t i = vehicles_.size(); i-- > 0;) {
    Vehicle& v = vehicles_[i];
    if (!v.object) {
      // Frees the slot of a destroyed car. There is no object left to pool, so the entry is erased
      // directly instead of through Despawn.
      Release(v, false);
      vehicles_.erase(vehicles_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const bool drive = ShouldDrive(v);
    if (!drive && v.slot >= 0) {
      Release(v, true);
    } else if (drive && v.slot < 0) {
      // Edge 0, used just below, exists only if the graph has edges.
      if (simulation_->Graph().EdgeCount() == 0) continue;
      // Back on the lanes where the car is now.
      v.slot = simulation_->Add(0, 0.0f);
      const scene::Transform& at = v.object->GetTransform();
      if (!simulation_->Snap(v.slot, at.Position(), at.Forward())) {
        simulation_->Remove(v.slot);
        v.slot = -1;
      } else {
        // Starting from the car's own yaw lets it swing into the lane direction at turnRate_
        // rather than jump.
        v.yaw = at.EulerAngles().y;
      }
    }
  }
  DespawnFar();
  SpawnUpToDensity();
  simulation_->Step(dt);
  // Largest turn in this step, in degrees: a turnRate_ of 90 with a dt of 0.02 allows 1.8.
  const float turn = turnRate_ * dt;
  for (std::size_t i = vehicles_.size(); i-- > 0;) {
    Vehicle& v = vehicles_[i];
    if (v.slot < 0) continue;
    // A car that has run out of road returns to the pool, where a later spawn can pick it up.
    if (simulation_->AtRoadEnd(v.slot)) {
      Despawn(i);
      continue;
    }
    v.yaw = TurnToward(v.yaw, YawOf(simulation_->Heading(v.slot)), turn);
    Place(v);
  }
}

void TrafficComponent::FixedUpdate() {
  if (started_) Step(GetWorld().GetTime().FixedDeltaTime());
}

}  // namespace engine::traffic
