/*
 * Plays the end of a dead car, from the explosion to the request to unload it. Run moves each
 * wreck through its stages using DeadCarVfxComp: the first pass explodes the car and sets the
 * delay, later passes count it down, and the last one starts Disappear and drops the record. From
 * then on the coroutine carries the sequence alone, holding copies of the components and a weak
 * pointer to Shared. Both paths end in Unload.
 */
#include "gameplay/vfx/dead_car_vfx_system.h"

#include "core/common/frame_time.h"
#include "core/config/game_config.h"
#include "engine/camera/impulse.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material_asset.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tasks/scheduler.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"
#include "engine/traffic/traffic_component.h"
#include "gameplay/combat/explosion_components.h"
#include "gameplay/world/unload_components.h"

namespace tarnwell::core::ecs::vfx {

namespace {

constexpr float kDisappearSeconds = 2.0f;  // of game time, from the disappear effect to unloading

void SetActive(const car::Ref<engine::scene::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void DeadCarVfxSystem::Run(engine::ecs::EcsSystems&) {
  // Set before a sequence can start below, because Disappear reaches the world only through
  // Shared.
  shared_->World = world_;
  const float dt = common::FrameDeltaTime(time_, "DeadCarVfxSystem");
  auto& wrecks = wrecks_.Pool<DeadCarVfxComp>();
  auto& cars = wrecks_.Pool<car::CarComp>();
  auto& objects = wrecks_.Pool<common::GameObjectComp>();
  for (int entity : wrecks_) {
    const common::GameObjectComp& object = objects.Get(entity);
    // Checked before the stages, so a missing or inactive object ends the wreck even if it never
    // exploded.
    if (!object.GameObject || !object.GameObject->ActiveInHierarchy()) {
      Unload(*world_, entity);
      continue;
    }
    DeadCarVfxComp& wreck = wrecks.Get(entity);
    const car::CarComp& car = cars.Get(entity);
    if (!wreck.Started) {
      wreck.Delay = config_ ? config_->CarExplodedVfxDelay : 5.0f;
      wreck.Started = true;
      // An explosion already on has been dealt with: the car only waits to disappear.
      if (!car.Explosion || !car.Explosion->ActiveSelf()) Explode(entity, car, object);
      // The countdown starts with the next Run, so the frame of the explosion takes nothing off
      // the delay.
      continue;
    }
    wreck.Delay -= dt;
    if (wreck.Delay > 0.0f) continue;
    Disappear(shared_, world_->PackEntity(entity), car, object).Forget();
    // Without the record the entity leaves wrecks_, so the next Run cannot start a second
    // Disappear for it.
    wrecks.Del(entity);
  }
}

void DeadCarVfxSystem::Destroy(engine::ecs::EcsSystems&) {
  // Shared has no other lasting owner, so a Disappear still waiting finds its weak pointer expired
  // and stops. Run dereferences shared_ and must not follow this.
  shared_.reset();
}

void DeadCarVfxSystem::Explode(int entity, const car::CarComp& car,
                               const common::GameObjectComp& object) {
  // This object's active state is also what Run checks to decide whether the car has already
  // exploded.
  SetActive(car.Explosion, true);
  if (car.ImpulseSource) car.ImpulseSource->GenerateImpulse();
  // The blast gets an entity of its own, apart from the car; without a config it keeps the
  // component's default values.
  explosion::ExplosionComp& blast =
      world_->GetPool<explosion::ExplosionComp>().Add(world_->NewEntity());
  if (config_) {
    blast.Radius = config_->CarExplosionRadius;
    blast.Impulse = config_->CarExplosionImpulse;
    blast.DestructionsImpulse = config_->ExplosionDestructionImpulse;
    blast.Damage = config_->CarExplosionDamage;
  }
  if (object.Transform) blast.Position = object.Transform->Position();
  // The car is taken out of its traffic package before its traffic component is switched off; a
  // car marked IgnoreTraffic skips both.
  if (!car.IgnoreTraffic && car.TrafficCar) {
    if (auto package = car.TrafficCar->Package())
      package->StopDriving(car.TrafficCar->GetGameObject());
    car.TrafficCar->SetEnabled(false);
  }
  SetActive(car.Smoke, false);
  // Loaded once and shared by all body renderers; it is null when the config, the scene or the
  // path is missing.
  const engine::render::MaterialPtr burnt = DestroyedMaterial();
  for (const auto& renderer : car.BodyMeshRenderers) {
    if (renderer) renderer->SetSharedMaterial(burnt);
  }
  if (car.Car) {
    car.Car->SetEnabled(true);
    SetActive(car.Wheels, false);
    SetActive(car.WheelsControl, true);
  }
  world_->GetPool<car::DroppedCarComp>().GetOrAdd(entity);
  ++exploded_;
}

engine::render::MaterialPtr DeadCarVfxSystem::DestroyedMaterial() {
  if (!config_ || !scene_ || config_->CarDestroyedMaterial.empty()) return nullptr;
  return engine::render::LoadMaterial(*scene_, config_->CarDestroyedMaterial);
}

// The parameters are taken by value because the coroutine outlives the call, and references into
// component pools might not stay valid across its waits.
engine::tasks::Task<> DeadCarVfxSystem::Disappear(std::weak_ptr<Shared> shared,
                                                  engine::ecs::EcsPackedEntity packed,
                                                  car::CarComp car, common::GameObjectComp object) {
  SetActive(car.DisappearVfx, true);
  auto nextFrame = engine::tasks::NextFrame();
  // Gives the disappear effect one frame on screen before the car's visible parts are hidden
  // behind it.
  co_await nextFrame;
  SetActive(car.Explosion, false);
  SetActive(car.CarHolder, false);
  // The wreck's body stays where it is while it disappears.
  if (object.GameObject) {
    if (auto body = object.GameObject->GetComponentInChildren<engine::physics::Rigidbody>()) {
      body->SetKinematic(true);
    }
  }
  auto wait = engine::tasks::Delay(kDisappearSeconds);
  co_await wait;
  // The system or its world may have gone during the wait, so both are checked before the world is
  // used.
  const auto alive = shared.lock();
  if (!alive || !alive->World || !alive->World->IsAlive()) co_return;
  int entity = -1;
  // Unpacking fails if the entity was deleted meanwhile, and then there is nothing left to unload.
  if (packed.Unpack(*alive->World, entity)) Unload(*alive->World, entity);
}

// Static, so that Disappear can call it without holding the system.
void DeadCarVfxSystem::Unload(engine::ecs::EcsWorld& world, int entity) {
  auto& objects = world.GetPool<common::GameObjectComp>();
  if (objects.Has(entity)) {
    if (const auto& go = objects.Get(entity).GameObject) {
      if (auto body = go->GetComponent<engine::physics::Rigidbody>()) body->SetKinematic(false);
    }
  }
  world.GetPool<optimization::UnloadComp>().GetOrAdd(entity);
  // Matters when Run unloads an inactive car; after Disappear the record has already been removed.
  world.GetPool<DeadCarVfxComp>().Del(entity);
}

}  // namespace tarnwell::core::ecs::vfx
