/*
 * Serves UnloadComp requests by either recycling a traffic car or marking the entity for
 * destruction. Init prepares the shared body material that HandBack later puts on returned cars.
 * Run takes cars first, then humans and helicopters, and removes each request it serves, so that
 * it is counted once. HandBack restores the scene objects and calls ResetRecords for the
 * components on the entity.
 */
#include "gameplay/world/unload_system.h"

#include <exception>
#include <string>

#include "core/mono_links/collider_mono_entity.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/log.h"
#include "engine/scene/transform.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/combat/death_components.h"
#include "gameplay/combat/health_components.h"
#include "gameplay/monster/magnet_components.h"
#include "gameplay/police/police_components.h"
#include "gameplay/vehicles/ai_car_components.h"
#include "gameplay/vehicles/car_theft_components.h"
#include "voxels/destruction/destruction_components.h"
#include "voxels/engine/destruction/destructable_voxels.h"

namespace tarnwell::core::ecs::optimization {

namespace {

void SetActive(const car::Ref<engine::scene::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Callers do not check whether the entity has the component, so this relies on Del accepting one
// that is absent.
template <class T>
void Remove(engine::ecs::EcsWorld& world, int entity) {
  world.GetPool<T>().Del(entity);
}

}  // namespace

void UnloadSystem::Init(engine::ecs::EcsSystems&) {
  // An empty path configures no material: bodies keep theirs, quietly.
  const std::string path = config_ ? config_->CarMaterial : std::string();
  if (!scene_ || path.empty()) return;
  // A failed load is caught, so the level still starts. carMaterial_ then stays null and HandBack
  // skips the material change.
  try {
    const auto asset = engine::scene::RefCast<engine::render::MaterialAsset>(
        scene_->GetResources().LoadOrThrow(typeid(engine::render::MaterialAsset), path));
    if (asset) carMaterial_ = asset->GetMaterial();
  } catch (const std::exception& e) {
    engine::scene::LogError("UnloadSystem: GameConfig.CarMaterial '" + path +
                            "' names no material (" + e.what() +
                            "); cars handed back to the traffic keep their body's material");
  }
}

void UnloadSystem::Run(engine::ecs::EcsSystems&) {
  auto& cars = cars_.Pool<car::CarComp>();
  auto& unloads = cars_.Pool<UnloadComp>();
  for (int entity : cars_) {
    car::CarComp& car = cars.Get(entity);
    // A car that ignores the traffic has no traffic to return to, so it is marked for destruction
    // instead of being repaired.
    if (car.IgnoreTraffic) {
      world_->GetPool<common::DestroyComp>().GetOrAdd(entity);
    } else {
      HandBack(entity, car);
    }
    unloads.Del(entity);
    ++Unloads;
  }
  // Humans already marked with DestroyComp are not in this filter, so they are neither marked
  // again nor counted.
  for (int entity : humans_) Destroy(entity);
  for (int entity : helicopters_) Destroy(entity);
}

// GetOrAdd accepts an entity that is already marked, which matters for helicopters because their
// filter does not leave those out.
void UnloadSystem::Destroy(int entity) {
  world_->GetPool<common::DestroyComp>().GetOrAdd(entity);
  world_->GetPool<UnloadComp>().Del(entity);
  ++Unloads;
}

// The car back in working order, in the order the traffic expects it: out of the simulation
// first, rejoining it only once its traffic component is enabled again at the end.
void UnloadSystem::HandBack(int entity, car::CarComp& car) {
  auto& objects = world_->GetPool<common::GameObjectComp>();
  // The object may be missing. The steps that need it are then skipped, while the effects, wheels
  // and records are still reset.
  const engine::scene::Ref<engine::scene::GameObject> object =
      objects.Has(entity) ? objects.Get(entity).GameObject : nullptr;
  // The package drops the vehicle before anything on it changes, so the repair is done on a car
  // the traffic is not running.
  if (object && car.TrafficCar) {
    if (const auto package = car.TrafficCar->Package()) package->RemoveVehicle(*object);
  }
  if (carMaterial_) {
    // The renderers all receive the same material and not copies, so a later change to that
    // material shows on every car using it.
    for (const auto& renderer : car.BodyMeshRenderers) {
      if (renderer) renderer->SetSharedMaterial(carMaterial_);
    }
  }
  if (car.DestructibleVoxels) car.DestructibleVoxels->Recover();
  SetActive(car.CarHolder, true);
  SetActive(car.DisappearVfx, false);
  SetActive(car.Explosion, false);
  SetActive(car.Smoke, false);
  SetActive(car.Fire, false);
  ResetRecords(entity);
  if (object) {
    for (const auto& link : object->GetComponentsInChildren<mono_links::ColliderMonoEntity>()) {
      // Zero is taken to mean that no layer was recorded, so such a collider keeps its current
      // layer.
      if (link->OriginalLayer != 0) link->GetGameObject().SetLayer(link->OriginalLayer);
    }
    engine::scene::Transform& transform = object->GetTransform();
    // The quaternion takes w first, so this is no rotation at all. The position is left alone, and
    // the scale is reset relative to the parent.
    transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(glm::vec3(1.0f));
  }
  SetActive(car.Wheels, true);
  SetActive(car.WheelsControl, false);
  // Control passes from the Car component to the traffic one. This comes after the repair, so the
  // traffic component is not switched on while the car is still half restored.
  if (car.TrafficCar) car.TrafficCar->SetEnabled(true);
  if (car.Car) car.Car->SetEnabled(false);
  car.Empty = false;
}

// What the car's last life left on its entity. The out-of-view records go too: a car handed
// back while out of view would otherwise be unloaded again at once, every frame.
void UnloadSystem::ResetRecords(int entity) {
  engine::ecs::EcsWorld& w = *world_;
  auto& health = w.GetPool<health::HealthComp>();
  // Health goes back to the entity's own maximum: 20 of 150 becomes 150.
  if (health.Has(entity)) health.Get(entity).Health = health.Get(entity).MaxHealth;
  Remove<destruction::IgnoreDestructionComp>(w, entity);
  Remove<death::DeadComp>(w, entity);
  Remove<car::CarFireComp>(w, entity);
  Remove<car::DroppedCarComp>(w, entity);
  Remove<police::StopAndGoOutComp>(w, entity);
  Remove<car::theft::BlockedCarComp>(w, entity);
  Remove<vulkrag::MagnetDelayComp>(w, entity);
  Remove<InvisibleTimeComp>(w, entity);
  Remove<UnloadOffSightComp>(w, entity);
  auto& ai = w.GetPool<car::ai::AiCarComp>();
  // The AI component stays on the entity and is only switched off, unlike the records removed
  // above.
  if (ai.Has(entity)) ai.Get(entity).Disable = true;
  auto& passengers = w.GetPool<car::passengers::CarPassengersComp>();
  if (passengers.Has(entity)) passengers.Get(entity).spawned = false;
  // A car with this marker gets its police role back if it was lost. GetOrAdd keeps the existing
  // component if the role is still there.
  if (w.GetPool<police::AddPoliceUnitOnRespawnComp>().Has(entity)) {
    w.GetPool<police::PoliceUnitComp>().GetOrAdd(entity);
  }
}

}  // namespace tarnwell::core::ecs::optimization
