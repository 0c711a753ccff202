/*
 * Starts the level's traffic around a moving centre and then serves the requests that change it.
 * One system keeps the centre on the player and calls StartTraffic on newly linked packages; the
 * other empties the request components whenever it runs. The two share no fields: they meet in the
 * TrafficComp entities, whose references may be null and are tested before use. Car requests go to
 * the traffic package, while those for humans and spawners change components that other systems
 * read.
 */
#include "gameplay/world/traffic_control_systems.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/traffic/traffic_component.h"

namespace tarnwell::core::ecs::traffic {

namespace {

// Compares squared lengths, which avoids a square root. The distance is three-dimensional, so
// height counts: an offset of (3, 0, 4) gives 9 + 16 = 25 and lies within radius 5, while (3, 2,
// 4) gives 29 and does not.
bool Within(const glm::vec3& position, const glm::vec3& center, float radius) {
  const glm::vec3 d = position - center;
  return glm::dot(d, d) <= radius * radius;
}

// An object without a transform counts as standing at the world origin, so an area that covers the
// origin takes it in.
glm::vec3 PositionOf(const common::GameObjectComp& object) {
  return object.Transform ? object.Transform->Position() : glm::vec3(0.0f);
}

// Leaves a component that is already there untouched, so one entity can be marked by several
// requests.
template <class T>
void Ensure(engine::ecs::EcsWorld& world, int entity) {
  auto& pool = world.GetPool<T>();
  if (!pool.Has(entity)) pool.Add(entity);
}

}  // namespace

// Without a scene the follower stays null, and Run then returns before it starts or tags any
// package.
void InitializeTrafficSystem::Init(engine::ecs::EcsSystems&) {
  if (!scene_) {
    engine::scene::LogError("InitializeTrafficSystem: no scene world; the traffic cannot start");
    return;
  }
  // The traffic's centre is no part of the level: hidden and never saved with it.
  auto follower = engine::scene::GameObject::Create(*scene_, "TrafficCenter");
  follower->SetHideFlags(engine::scene::HideFlags::HideAndDontSave);
  _follower = engine::scene::Ref<engine::scene::Transform>(&follower->GetTransform());
}

// The follower is moved before the packages are started, so traffic begins around the player's
// current position and not around the place where the object was created.
void InitializeTrafficSystem::Run(engine::ecs::EcsSystems&) {
  engine::scene::Transform* follower = _follower.Get();
  if (!follower) return;
  auto& objects = players_.Pool<common::GameObjectComp>();
  // A player whose transform is gone is passed over. If none has one, the follower keeps its last
  // position.
  for (int player : players_) {
    if (const auto* transform = objects.Get(player).Transform.Get()) {
      follower->SetPosition(transform->Position());
    }
  }
  auto& traffic = traffic_.Pool<TrafficComp>();
  for (int entity : traffic_) {
    if (auto* component = traffic.Get(entity).TrafficComponent.Get()) {
      component->StartTraffic(_follower);
    } else {
      engine::scene::LogError("InitializeTrafficSystem: a traffic link names no traffic component");
    }
    // The tag takes the entity out of the traffic_ filter. It is added after a failed lookup too,
    // so the error is logged once for the link and not on every run.
    world_->GetPool<TrafficInitializedComp>().Add(entity);
  }
}

// The whole game object goes, not just its transform. Clearing the reference makes a later Run
// return early until Init has made a new follower.
void InitializeTrafficSystem::Destroy(engine::ecs::EcsSystems&) {
  if (engine::scene::Transform* follower = _follower.Get()) {
    engine::scene::Object::Destroy(
        engine::scene::Ref<engine::scene::Object>(&follower->GetGameObject()));
  }
  _follower = {};
}

// The order settles requests that arrive together. Enabling all comes after the area disable and
// overrides it; clearing comes last, so spawners it disables are not switched on again by an
// enable request of the same run.
void TrafficControlSystem::Run(engine::ecs::EcsSystems&) {
  ChangeDensity();
  ControlByNames();
  DisableOnArea();
  EnableAll();
  ClearArea();
}

// Turns the fraction into a whole number of vehicles for each live package. The request is removed
// even if no package was there to take it.
void TrafficControlSystem::ChangeDensity() {
  auto& requests = density_.Pool<ChangeTrafficDensityComp>();
  auto& traffic = traffic_.Pool<TrafficComp>();
  for (int request : density_) {
    // Out-of-range fractions are pulled to the nearest end, so 1.5 asks for the full count. After
    // that, 0.5 of 25 vehicles is 12.5 and becomes 12, while 0.5 of 27 is 13.5 and becomes 14.
    const float density = std::clamp(requests.Get(request).Density, 0.0f, 1.0f);
    for (int entity : traffic_) {
      auto* component = traffic.Get(entity).TrafficComponent.Get();
      if (!component) continue;
      // nearbyint rounds halves to even in the default rounding mode.
      const double vehicles =
          std::nearbyint(static_cast<double>(density) * component->MaxVehicleCount());
      component->SetDensity(static_cast<int>(vehicles));
    }
    requests.Del(request);
  }
}

void TrafficControlSystem::ControlByNames() {
  auto& requests = byNames_.Pool<ControlTrafficWaypointsByNamesComp>();
  auto& traffic = traffic_.Pool<TrafficComp>();
  for (int request : byNames_) {
    const ControlTrafficWaypointsByNamesComp& control = requests.Get(request);
    const std::unordered_set<std::string> names(control.Names.begin(), control.Names.end());
    // Kept until a package has started and answered.
    bool done = false;
    // Tracked apart from done, because with several packages one may accept while another is not
    // ready.
    bool refused = false;
    for (int entity : traffic_) {
      auto* component = traffic.Get(entity).TrafficComponent.Get();
      if (!component) continue;
      const bool answered = control.Enable
                                ? component->EnableWayPointsByNames(names)
                                : component->DisableWayPointsByNames(control.Center, names);
      done = done || answered;
      refused = refused || !answered;
    }
    // With no live package neither flag is set and the request waits. If one package accepts and
    // another refuses, it waits as well, and the next run asks both again, including the one that
    // had accepted.
    if (done && !refused) requests.Del(request);
  }
}

// Car way points belong to the package, while human ones are entities whose disabled flag is set
// here. Unlike a request by names, this one is dropped after a single pass, whatever the package
// did with it.
void TrafficControlSystem::DisableOnArea() {
  auto& requests = disableArea_.Pool<DisableTrafficWaypointsOnAreaComp>();
  auto& traffic = traffic_.Pool<TrafficComp>();
  auto& points = wayPoints_.Pool<movement::WayPointComp>();
  auto& objects = wayPoints_.Pool<common::GameObjectComp>();
  for (int request : disableArea_) {
    const DisableTrafficWaypointsOnAreaComp& area = requests.Get(request);
    if (area.Car) {
      for (int entity : traffic_) {
        if (auto* component = traffic.Get(entity).TrafficComponent.Get()) {
          component->DisableWayPointsOnArea(area.Center, area.Radius);
        }
      }
    }
    if (area.Human) {
      for (int point : wayPoints_) {
        if (Within(PositionOf(objects.Get(point)), area.Center, area.Radius)) {
          points.Get(point).disabled = true;
        }
      }
    }
    requests.Del(request);
  }
}

void TrafficControlSystem::EnableAll() {
  auto& requests = enableAll_.Pool<EnableAllTrafficWaypointsComp>();
  auto& traffic = traffic_.Pool<TrafficComp>();
  auto& points = wayPoints_.Pool<movement::WayPointComp>();
  for (int request : enableAll_) {
    const EnableAllTrafficWaypointsComp& all = requests.Get(request);
    if (all.Car) {
      for (int entity : traffic_) {
        if (auto* component = traffic.Get(entity).TrafficComponent.Get()) {
          component->EnableAllWayPoints();
        }
      }
    }
    if (all.Human) {
      for (int point : wayPoints_) points.Get(point).disabled = false;
    }
    // Stands outside both flag tests, so a request with Car and Human both false still frees the
    // spawners. Without DisableComp they match activeSpawners_ again.
    auto& disabled = disabledSpawners_.Pool<common::DisableComp>();
    for (int spawner : disabledSpawners_) disabled.Del(spawner);
    requests.Del(request);
  }
}

void TrafficControlSystem::ClearArea() {
  auto& requests = clearArea_.Pool<ClearTrafficOnAreaComp>();
  for (int request : clearArea_) {
    // Taken by value, so the helpers work on data that does not depend on the request pool.
    const ClearTrafficOnAreaComp area = requests.Get(request);
    if (area.Car) ClearCars(area);
    if (area.Human) ClearHumans(area);
    if (area.DisableSpawners) DisableSpawners(area);
    requests.Del(request);
  }
}

int TrafficControlSystem::PlayersCar() const {
  int car = -1;
  auto& inCar = playersInCar_.Pool<car::InCarComp>();
  for (int player : playersInCar_) car = inCar.Get(player).CarEntity;
  return car;
}

// Cars are switched off and not destroyed, so their entities and components remain. Inactive cars
// are skipped, as they are already off the road.
void TrafficControlSystem::ClearCars(const ClearTrafficOnAreaComp& area) {
  const int playersCar = PlayersCar();
  auto& objects = cars_.Pool<common::GameObjectComp>();
  auto& traffic = traffic_.Pool<TrafficComp>();
  for (int car : cars_) {
    // The car the player sits in stays, even in the middle of the area.
    if (car == playersCar) continue;
    const common::GameObjectComp& object = objects.Get(car);
    engine::scene::GameObject* go = object.GameObject.Get();
    if (!go || !go->ActiveInHierarchy() || !Within(PositionOf(object), area.Center, area.Radius)) {
      continue;
    }
    // Every live package is told to drop the car before it is deactivated, since nothing here says
    // which of them runs it.
    for (int entity : traffic_) {
      if (auto* component = traffic.Get(entity).TrafficComponent.Get())
        component->RemoveVehicle(*go);
    }
    go->SetActive(false);
  }
}

// Marks the humans for destruction and leaves the removal to whatever handles DestroyComp. The
// filter already spares players, actors kept loaded and those marked before.
void TrafficControlSystem::ClearHumans(const ClearTrafficOnAreaComp& area) {
  auto& objects = humans_.Pool<common::GameObjectComp>();
  for (int human : humans_) {
    if (Within(PositionOf(objects.Get(human)), area.Center, area.Radius)) {
      Ensure<common::DestroyComp>(*world_, human);
    }
  }
}

// The mark outlasts the request: a cleared area keeps its spawners off until something removes
// DisableComp, as EnableAll does.
void TrafficControlSystem::DisableSpawners(const ClearTrafficOnAreaComp& area) {
  auto& objects = activeSpawners_.Pool<common::GameObjectComp>();
  for (int spawner : activeSpawners_) {
    if (Within(PositionOf(objects.Get(spawner)), area.Center, area.Radius)) {
      Ensure<common::DisableComp>(*world_, spawner);
    }
  }
}

}  // namespace tarnwell::core::ecs::traffic
