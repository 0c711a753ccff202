/*
 * Runs the per-update rules of cars: passing on the driver's input, timing overturned cars, and
 * taking damaged ones through smoke and fire to a death request. The systems are linked by health
 * rather than by calls. A car left overturned too long has its health set to 0, and the health
 * system answers zero health with fire, then an explosion. Timers live in components on the car,
 * so the presence of a component also tells which stage the car is in.
 */
#include "gameplay/vehicles/car_systems.h"

#include <glm/geometric.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/traffic/car.h"

namespace tarnwell::core::ecs::car {

namespace {

// Touches the object only when its state would change, so it can be called on every run; a missing
// object is skipped.
void SetActive(const Ref<engine::scene::GameObject>& object, bool active) {
  if (engine::scene::GameObject* go = object.Get(); go && go->ActiveSelf() != active) {
    go->SetActive(active);
  }
}

bool ActiveSelf(const Ref<engine::scene::GameObject>& object) {
  const engine::scene::GameObject* go = object.Get();
  return go && go->ActiveSelf();
}

// The dot product of the object's up axis with world up; upright when the object is gone.
float Uprightness(const common::GameObjectComp& object) {
  const engine::scene::Transform* t = object.Transform.Get();
  return t ? glm::dot(t->Up(), glm::vec3(0.0f, 1.0f, 0.0f)) : 1.0f;
}

}  // namespace

void CarControllerSystem::Run(engine::ecs::EcsSystems&) {
  auto& inputs = drivers_.Pool<input::InputComp>();
  auto& seats = drivers_.Pool<InCarComp>();
  auto& cameras = drivers_.Pool<camera::CameraDirectionComp>();
  for (int entity : drivers_) {
    const int carEntity = seats.Get(entity).CarEntity;
    // The seat stores a plain entity number that may outlive its car, so it is checked before the
    // car record is read.
    if (!world_->IsEntityAlive(carEntity) || !cars_->Has(carEntity)) continue;
    engine::traffic::Car* car = cars_->Get(carEntity).Car.Get();
    if (!car) continue;
    car->SetInputVector(inputs.Get(entity).Vector);
    // Without a configuration the input still reaches the car, which keeps the steering settings
    // it has.
    if (!config_) continue;
    car->SetBackSteeringAngleLimit(config_->WasdBackAngleLimit);
    car->SetMaxSteering(config_->MaxSteering);
    car->SetSpeedSteeringCurves(config_->SpeedSteeringMultiplier);
    if (config_->UseCameraDirection) car->SetCameraDirection(cameras.Get(entity).Direction);
  }
}

void CarFlipSystem::Run(engine::ecs::EcsSystems&) {
  const float flipTime = config_ ? config_->CarFlipTime : 3.0f;
  auto& objects = upright_.Pool<common::GameObjectComp>();
  auto& flips = world_->GetPool<CarFlipComp>();
  for (int entity : upright_) {
    // A dot product of 1 is upright, 0 on its side and -1 on the roof, so 0.3 means a tilt of
    // about 73 degrees. The filter leaves out cars that already have a CarFlipComp, so a running
    // timer is not added twice.
    if (Uprightness(objects.Get(entity)) < FlipDotThresh) flips.Add(entity).Timer = flipTime;
  }
  const float dt = time_ ? time_->DeltaTime() : 0.0f;
  auto& healths = flipped_.Pool<health::HealthComp>();
  for (int entity : flipped_) {
    const common::GameObjectComp& object = objects.Get(entity);
    const engine::scene::GameObject* go = object.GameObject.Get();
    if (!go || !go->ActiveInHierarchy()) continue;  // keeps its timer while away
    // Coming upright discards the timer, so the next overturn gets the full time again.
    if (Uprightness(object) > FlipDotThresh) {
      flips.Del(entity);
      continue;
    }
    CarFlipComp& flip = flips.Get(entity);
    flip.Timer -= dt;
    if (flip.Timer <= 0.0f) {
      healths.Get(entity).Health = 0.0f;
      flips.Del(entity);
    }
  }
}

// Follows the order of the stages: Damaged starts fires, Burn turns spent ones into explosion
// requests, and Explode carries those out.
void CarHealthSystem::Run(engine::ecs::EcsSystems&) {
  Damaged();
  Burn(time_ ? time_->DeltaTime() : 0.0f);
  Explode();
}

void CarHealthSystem::Damaged() {
  const float smokeAt = config_ ? config_->CarSmokePercentage : 0.25f;
  const float fireTime = config_ ? config_->CarFireTime : 3.0f;
  auto& healths = damaged_.Pool<health::HealthComp>();
  auto& cars = damaged_.Pool<CarComp>();
  auto& fires = world_->GetPool<CarFireComp>();
  for (int entity : damaged_) {
    const health::HealthComp& health = healths.Get(entity);
    if (health.MaxHealth <= 0.0f) continue;  // no ratio to judge by
    const float ratio = health.Health / health.MaxHealth;
    // With the fallback of 0.25, a car with 50 of 200 health smokes, one with 51 does not, and one
    // with 0 burns.
    if (ratio > smokeAt) continue;
    CarComp& car = cars.Get(entity);
    if (ratio <= 0.0f) {
      if (!ActiveSelf(car.Fire)) {
        SetActive(car.Smoke, false);
        SetActive(car.Fire, true);
      }
      // Health stays at zero while the car burns, so this check keeps the countdown from starting
      // again on each run.
      if (!fires.Has(entity)) fires.Add(entity).Time = fireTime;
    } else if (!ActiveSelf(car.Smoke)) {
      SetActive(car.Smoke, true);
    }
  }
}

void CarHealthSystem::Burn(float dt) {
  auto& fires = burning_.Pool<CarFireComp>();
  auto& cars = burning_.Pool<CarComp>();
  auto& explodes = world_->GetPool<CarExplodeComp>();
  for (int entity : burning_) {
    CarFireComp& fire = fires.Get(entity);
    fire.Time -= dt;
    if (fire.Time > 0.0f) continue;
    fires.Del(entity);
    // Cars with a pending explosion are excluded from `burning_`, so this cannot add a second
    // request.
    explodes.Add(entity);
    CarComp& car = cars.Get(entity);
    SetActive(car.Smoke, false);
    SetActive(car.Fire, false);
  }
}

// A car still under a magnet delay or already dying is filtered out, so the delay and death
// request added below are not there yet. Its CarExplodeComp remains until the car passes the
// filter.
void CarHealthSystem::Explode() {
  auto& cars = exploding_.Pool<CarComp>();
  auto& healths = world_->GetPool<health::HealthComp>();
  auto& delays = world_->GetPool<vulkrag::MagnetDelayComp>();
  auto& tags = world_->GetPool<analytics::CarDestructionAnalyticsComp>();
  auto& dies = world_->GetPool<death::DieComp>();
  for (int entity : exploding_) {
    CarComp& car = cars.Get(entity);
    SetActive(car.Smoke, false);
    SetActive(car.Fire, false);
    // An explosion request may reach a car that still has health, so it is emptied here too.
    if (healths.Has(entity)) healths.Get(entity).Health = 0.0f;
    delays.Add(entity).Timer = kMagnetDelay;
    if (!tags.Has(entity)) tags.Add(entity);
    dies.Add(entity);
    exploding_.Pool<CarExplodeComp>().Del(entity);
  }
}

}  // namespace tarnwell::core::ecs::car
