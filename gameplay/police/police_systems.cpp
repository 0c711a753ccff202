/*
 * Runs police cars from set-up to abandonment and sends officers and helicopters after the player.
 * A new car draws whether it is reckless, gets an AI driver, and near the player is marked with
 * StopAndGoOutComp; it then brakes over as many Runs as it needs until it is slow enough for GoOut
 * to request its passengers and leave it empty. Marking comes before braking within a Run.
 * Officers and helicopters share Chase, which renews their target from the player's position.
 */
#include "gameplay/police/police_systems.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/monster/collision_components.h"
#include "gameplay/police/retreat_components.h"
#include "gameplay/world/unload_components.h"

namespace tarnwell::core::ecs::police {

namespace {

using engine::ecs::EcsWorld;
using engine::scene::GameObject;
using engine::scene::Ref;

void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.Get(); go && go->ActiveSelf() != active) go->SetActive(active);
}

template <class T>
void Remove(EcsWorld& world, int entity) {
  // Chase and SetUpNewCars delete components that the entity may not have, so Del has to accept
  // their absence.
  world.GetPool<T>().Del(entity);
}

template <class T>
T& Ensure(EcsWorld& world, int entity) {
  // An existing component is returned as it is, so a caller that sets one field leaves the others
  // alone.
  return world.GetPool<T>().GetOrAdd(entity);
}

// The world position of an entity's scene object; false without one.
bool TransformPosition(EcsWorld& world, int entity, glm::vec3& position) {
  auto& objects = world.GetPool<common::GameObjectComp>();
  // On failure the output is left untouched, so callers must look at the result before using the
  // position.
  if (!objects.Has(entity)) return false;
  const engine::scene::Transform* transform = objects.Get(entity).Transform.Get();
  if (!transform) return false;
  position = transform->Position();
  return true;
}

// Every player with a position, in filter order, each steering the chasers in turn.
template <class Filter, class Steer>
void ForEachPlayer(EcsWorld& world, const Filter& players, Steer&& steer) {
  for (int player : players) {
    glm::vec3 position(0.0f);
    if (TransformPosition(world, player, position)) steer(position);
  }
}

// Chasers run at the player and are never unloaded while they chase.
template <class Filter>
void Chase(EcsWorld& world, const Filter& chasers, const glm::vec3& player) {
  auto& agents = chasers.template Pool<movement::AgentComp>();
  for (int entity : chasers) {
    // Repeated on every Run, so a mark added in between does not last while the chase goes on.
    Remove<optimization::UnloadOffSightComp>(world, entity);
    ChaseTarget(agents.Get(entity), player);
  }
}

}  // namespace

void ChaseTarget(movement::AgentComp& agent, const glm::vec3& target) {
  // Overwrites the previous target, so with several players the last one in filter order is the
  // one chased.
  agent.speed = kChaseSpeed;
  agent.targetPoint = target;
  agent.hasTarget = true;
  agent.stopDistance = kChaseStopDistance;
}

car::ai::AiCarComp PoliceCarSystem::DriverSetUp() {
  // Built anew for each car, so a car that gets a driver again does not inherit controller state
  // from an earlier drive.
  car::ai::AiCarComp driver;
  driver.AccelerationController = PID(15.0f, 0.1f, 0.0f);
  driver.SteeringController = PID(4.0f, 0.1f, 0.0f);
  driver.SeekerOffset = glm::vec3(0.0f, 0.0f, 2.5f);
  driver.AngleNormalizer = 5.0f;
  driver.DistanceNormalizer = 10.0f;
  driver.StuckDistanceThresh = 0.5f;
  driver.MaxTurnDistance = 7.0f;
  return driver;
}

void PoliceCarSystem::Run(engine::ecs::EcsSystems&) {
  SetUpNewCars();
  CarsLogic();
  StopAndGoOutLogic();
  LightsOffWhileUndriven();
  CarFire();
}

void PoliceCarSystem::SetUpNewCars() {
  auto& units = fresh_.Pool<PoliceUnitComp>();
  auto& insane = world_->GetPool<InsaneCarComp>();
  for (int entity : fresh_) {
    world_->GetPool<AddPoliceUnitOnRespawnComp>().Add(entity);
    // With a probability of 0.3, a draw of 0.25 makes the car reckless and one of 0.3 does not; at
    // 1 or above no draw is made.
    const float probability = units.Get(entity).InsaneCarProbability;
    // The draw may land on 1 itself, which a certainty must still beat.
    if (probability >= 1.0f || GetRandom().Value() < probability) {
      insane.GetOrAdd(entity);
    } else {
      // A mark left on the entity from before must not outlive a draw that says otherwise.
      insane.Del(entity);
    }
  }
}

void PoliceCarSystem::CarsLogic() {
  auto& cars = undriven_.Pool<car::CarComp>();
  auto& objects = world_->GetPool<common::GameObjectComp>();
  auto& drivers = world_->GetPool<car::ai::AiCarComp>();
  for (int entity : undriven_) {
    if (objects.Has(entity)) {
      const GameObject* go = objects.Get(entity).GameObject.Get();
      // A car whose object is gone or inactive gets no driver yet and is tried again in a later
      // Run; one without a GameObjectComp is not held back.
      if (!go || !go->ActiveInHierarchy()) continue;
    }
    drivers.Add(entity) = DriverSetUp();
    const car::CarComp& car = cars.Get(entity);
    if (car.HasFlashLight) SetActive(car.FlashLight, true);
  }
}

void PoliceCarSystem::StopAndGoOutLogic() {
  int player = -1;
  // The last player in filter order counts. Without any player the whole step is skipped,
  // including the braking of cars already marked.
  for (int entity : players_) player = entity;
  if (player < 0) return;
  glm::vec3 position(0.0f);
  // A player without a place in the world is nowhere near any car.
  if (TransformPosition(*world_, player, position)) {
    DecideStops(position, world_->GetPool<car::InCarComp>().Has(player));
  }
  auto& cars = stopping_.Pool<car::CarComp>();
  for (int entity : stopping_) {
    car::CarComp& car = cars.Get(entity);
    // The AI driver goes before the brake is applied, so it no longer drives a car that is meant
    // to stop. Both are repeated until the car is slow enough.
    Remove<car::ai::AiCarComp>(*world_, entity);
    if (engine::traffic::Car* drivable = car.Car.Get()) drivable->Stop();
    if (SpeedOf(entity, car) > kGoOutSpeed) continue;
    GoOut(entity, car);
  }
}

void PoliceCarSystem::DecideStops(const glm::vec3& player, bool playerInCar) {
  // Without an injected configuration the default values apply, so the cars still stop.
  const configs::EnemiesConfig defaults;
  const configs::EnemiesConfig& enemies = config_ ? config_->EnemiesConfig : defaults;
  auto& cars = carrying_.Pool<car::CarComp>();
  auto& insane = world_->GetPool<InsaneCarComp>();
  auto& collided = world_->GetPool<vulkrag::HadCollisionWithPlayerComp>();
  for (int entity : carrying_) {
    car::CarComp& car = cars.Get(entity);
    // While the player drives, a car that is still too fast is not considered at all, reckless or
    // not.
    if (playerInCar && SpeedOf(entity, car) > enemies.ChaiseCarToGoMaxSpeed) continue;
    glm::vec3 at(0.0f);
    if (!TransformPosition(*world_, entity, at)) continue;
    // Height is ignored: a player at (3, 20, 4) is 5 away from a car at the origin.
    const float distance = std::hypot(player.x - at.x, player.z - at.z);
    const bool reckless = insane.Has(entity);
    const float threshold = reckless      ? kInsaneStopDistance
                            : playerInCar ? enemies.ChaiseCarToGoDistance
                                          : enemies.ChaiseNoCarToGoDistance;
    // A reckless car that has hit the player stops at any distance. For an ordinary car only the
    // distance decides: with a threshold of 10 it drives on at 12, even after a collision.
    if (distance > threshold && !(reckless && collided.Has(entity))) continue;
    world_->GetPool<StopAndGoOutComp>().Add(entity);
    Ensure<AddPoliceUnitOnRespawnComp>(*world_, entity);
  }
}

void PoliceCarSystem::GoOut(int entity, car::CarComp& car) {
  const configs::EnemiesConfig defaults;
  const configs::EnemiesConfig& enemies = config_ ? config_->EnemiesConfig : defaults;
  car.Empty = true;
  if (car.HasFlashLight) SetActive(car.FlashLight, false);
  Ensure<car::DroppedCarComp>(*world_, entity);
  // The officers who get out receive this time from the configuration, not a value fixed here.
  Ensure<spawn::SpawnPassengersComp>(*world_, entity).DisableShootingTime =
      enemies.DisableAttackAfterCarTime;
  if (engine::traffic::TrafficCar* traffic = car.TrafficCar.Get()) {
    if (auto* package = traffic->Package().Get()) package->StopDriving(traffic->GetGameObject());
  }
  SetActive(car.Wheels, false);
  SetActive(car.WheelsControl, true);
  // The counterpart of Chase, which removes this mark: an abandoned car may be unloaded once out
  // of sight.
  Ensure<optimization::UnloadOffSightComp>(*world_, entity);
  // The local variable enemies does not hide the namespace here, because name lookup before ::
  // ignores variables.
  auto& timers = world_->GetPool<enemies::DontCountEnemyTimerComp>();
  // A running timer is not restarted. When it ends, DontCountEnemiesTimerSystem takes the car out
  // of its spawner's count, which makes room for another enemy.
  if (!timers.Has(entity)) timers.Add(entity).Time = enemies.PoliceCarIgnoreTimer;
  // Ends the braking phase; with the mark left on, the car would go through GoOut again.
  Remove<StopAndGoOutComp>(*world_, entity);
}

void PoliceCarSystem::LightsOffWhileUndriven() {
  auto& cars = undriven_.Pool<car::CarComp>();
  // Runs after drivers have been handed out and taken away in this Run, so the lights follow the
  // outcome of both steps.
  for (int entity : undriven_) {
    const car::CarComp& car = cars.Get(entity);
    if (car.HasFlashLight && car.FlashLight && car.FlashLight->ActiveSelf()) {
      car.FlashLight->SetActive(false);
    }
  }
}

void PoliceCarSystem::CarFire() {
  for (int entity : burning_) {
    Remove<car::ai::AiCarComp>(*world_, entity);
    Ensure<car::DroppedCarComp>(*world_, entity);
    // The same request as in GoOut, but it asks for ragdolls and leaves DisableShootingTime as it
    // is.
    world_->GetPool<spawn::SpawnPassengersComp>().Add(entity).AddRagDoll = true;
  }
}

float PoliceCarSystem::SpeedOf(int entity, const car::CarComp& car) {
  if (const engine::traffic::Car* drivable = car.Car.Get()) return drivable->CurrentSpeed();
  // The set remembers which entities were reported, so the error is logged once per entity
  // although the speed is asked for on many Runs.
  if (reportedWithoutCar_.insert(entity).second) {
    auto& objects = world_->GetPool<common::GameObjectComp>();
    const GameObject* go = objects.Has(entity) ? objects.Get(entity).GameObject.Get() : nullptr;
    engine::scene::LogError("PoliceCarSystem: police car '" +
                            (go ? go->Name() : "entity " + std::to_string(entity)) +
                            "' has no drivable car; it counts as standing still");
  }
  return 0.0f;
}

void PoliceManSystem::Run(engine::ecs::EcsSystems&) {
  ForEachPlayer(*world_, players_, [&](const glm::vec3& player) {
    Chase(*world_, officers_, player);
    auto& holders = armed_.Pool<shoot::GunHolderComp>();
    for (int entity : armed_) {
      // A holder without a set of fractions is skipped. Inserting on every Run is harmless, since
      // a set keeps one entry per value.
      auto& sides = holders.Get(entity).autoAttackFractions;
      if (sides) sides->insert(shoot::Fraction::Player);
    }
  });
}

void PoliceHelicopterSystem::Run(engine::ecs::EcsSystems&) {
  // Helicopters only get the target here; unlike the officers, their gun holders are not touched.
  ForEachPlayer(*world_, players_,
                [&](const glm::vec3& player) { Chase(*world_, helicopters_, player); });
}

}  // namespace tarnwell::core::ecs::police
