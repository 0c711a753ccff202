/*
 * Reacts to collision events and parking requests by adding, changing and removing components on
 * cars, people and breakable objects. The three systems share no state with each other and meet
 * only in the entity world. The person-hitting one has two routes to a ragdoll: a hard impact
 * knocks over at once, while a softer touch leaves an InContactWithCar record whose timer must
 * first run up. The destruction one does no cutting itself; it leaves a request on the struck
 * entity. Collision events are only read here, not deleted.
 */
#include "gameplay/vehicles/car_contact_systems.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/config/player_config.h"
#include "core/physics/ecs_physics_extensions.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/traffic/car.h"
#include "engine/traffic/traffic_car.h"

namespace tarnwell::core::ecs::car {

namespace {

using physics::EcsPhysicsExtensions;
using physics::events::CollisionEventRecord;

void SetActive(const Ref<engine::scene::GameObject>& object, bool active) {
  if (engine::scene::GameObject* go = object.Get()) go->SetActive(active);
}

// Leaves out the vertical part, so falling or bouncing does not count as moving along. A velocity
// of (3, 9, 4) gives 5.
float HorizontalSpeed(const engine::physics::Rigidbody& body) {
  const glm::vec3 v = body.Velocity();
  return std::hypot(v.x, v.z);
}

// A missing body reads as standing still, which in Enter makes the car's own share of the impact
// 0.
glm::vec3 VelocityOf(const Ref<engine::physics::Rigidbody>& body) {
  const engine::physics::Rigidbody* b = body.Get();
  return b ? b->Velocity() : glm::vec3(0.0f);
}

}  // namespace

void EmptyCarSystem::Run(engine::ecs::EcsSystems&) {
  auto& cars = requests_.Pool<CarComp>();
  auto& requests = requests_.Pool<EmptyCarComp>();
  auto& passengers = world_->GetPool<passengers::CarPassengersComp>();
  auto& police = world_->GetPool<police::PoliceUnitComp>();
  for (int entity : requests_) {
    CarComp& car = cars.Get(entity);
    car.IgnoreTraffic = true;
    if (engine::traffic::TrafficCar* traffic = car.TrafficCar.Get()) traffic->SetEnabled(false);
    if (car.HasFlashLight) SetActive(car.FlashLight, false);
    for (const auto& exhaust : car.Exhausts) SetActive(exhaust, false);
    if (passengers.Has(entity)) passengers.Del(entity);
    if (police.Has(entity)) police.Del(entity);
    car.Empty = true;
    SetActive(car.Wheels, false);
    SetActive(car.WheelsControl, true);
    // Removing the request last makes it one-shot: the car leaves the filter and is not parked
    // again until a new EmptyCarComp is added.
    requests.Del(entity);
  }
}

// The order matters: enters come before exits, so a touch that begins and ends within one batch
// leaves no record behind, and Push comes last, so it counts time only for contacts that still
// stand.
void CarHitNpcSystem::Run(engine::ecs::EcsSystems&) {
  auto& contacts = world_->GetPool<InContactWithCar>();
  // Someone already lying has the push timer held near zero, so the full push time has to pass
  // again once the ragdoll is gone.
  for (int entity : lying_) contacts.Get(entity).Time = 0.0f;
  const float fixedDt = time_ ? time_->FixedDeltaTime() : 0.02f;
  auto& enters = enters_.Pool<physics::events::OnCollisionEnterEvent>();
  for (int entity : enters_) Enter(enters.Get(entity), fixedDt);
  auto& exits = exits_.Pool<physics::events::OnCollisionExitEvent>();
  for (int entity : exits_) Exit(exits.Get(entity));
  Push(time_ ? time_->DeltaTime() : 0.0f);
}

// The sender must be the person and the collider the car; a pair reported the other way round is
// ignored.
void CarHitNpcSystem::Enter(const CollisionEventRecord& event, float fixedDt) {
  if (!EcsPhysicsExtensions::IsValid(event)) return;
  const int person = event.SenderMonoEntity->Entity();
  const int carEntity = event.ColliderMonoEntity->Entity();
  auto& cars = world_->GetPool<CarComp>();
  if (!world_->GetPool<common::HumanComp>().Has(person) || !cars.Has(carEntity)) return;
  const CarComp& car = cars.Get(carEntity);

  glm::vec3 normal(0.0f, 1.0f, 0.0f);
  glm::vec3 point(0.0f);
  if (event.Collision.ContactCount() > 0) {
    normal = event.Collision.GetContact(0).normal;
    point = event.Collision.GetContact(0).point;
  } else {
    // Without contact points the car's forward axis stands in for the normal, or the person's up
    // axis when there is no drivable car, and the panic is placed at the person's position.
    auto& objects = world_->GetPool<common::GameObjectComp>();
    const engine::scene::Transform* self =
        objects.Has(person) ? objects.Get(person).Transform.Get() : nullptr;
    if (const engine::traffic::Car* drivable = car.Car.Get()) {
      normal = drivable->GetTransform().Forward();
    } else if (self) {
      normal = self->Up();
    }
    if (self) point = self->Position();
  }
  const glm::vec3 relative = event.Collision.relativeVelocity;
  const glm::vec3 carVelocity = VelocityOf(car.Rigidbody);
  // `a` is the signed closing speed along the normal, `b` the car's own speed along it. Both must
  // reach the limit, so a person running into a parked car is not knocked over. With normal
  // (0,0,1), relative velocity (0,0,8) and car velocity (0,0,-6), a is 8 and b is 6: a limit of 5
  // makes it a hit, a limit of 7 does not.
  const float a = glm::dot(normal, relative);
  const float b = std::abs(glm::dot(normal, carVelocity));

  auto& ragdolls = world_->GetPool<rag_doll::ActiveRagDollComp>();
  if (std::min(a, b) >= HitSpeed()) {
    if (!ragdolls.Has(person)) {
      rag_doll::ActiveRagDollComp& knock = KnockOver(person);
      // The throw follows the car, plus a lift of a fifth of the relative speed: car velocity
      // (0,0,10) with a relative speed of 10 gives (0,2,10).
      knock.Direction = glm::vec3(0.0f, 1.0f, 0.0f) * glm::length(relative) * 0.2f + carVelocity;
      // Speed divided by the physics step, so 8 m/s over 0.02 s gives 400; a zero step gives no
      // impulse instead of a division by zero.
      knock.Impulse = fixedDt > 0.0f ? a / fixedDt : 0.0f;
      AddPanic(point);
    } else {
      // Already a ragdoll: only its time and sleep start again. Direction and impulse stay as they
      // were, and no second panic is raised.
      KnockOver(person);
    }
    return;
  }
  // A touch too soft to knock over starts the push timer, or sets it back to zero if the person
  // already has a record.
  auto& contacts = world_->GetPool<InContactWithCar>();
  if (!contacts.Has(person)) {
    contacts.Add(person) = {BodyOf(person), carEntity, car.Rigidbody, 0.0f};
  } else {
    InContactWithCar& contact = contacts.Get(person);
    contact.CarRigidbody = car.Rigidbody;
    contact.Time = 0.0f;
  }
}

void CarHitNpcSystem::Exit(const CollisionEventRecord& event) {
  if (!EcsPhysicsExtensions::IsValid(event)) return;
  const int person = event.SenderMonoEntity->Entity();
  const int carEntity = event.ColliderMonoEntity->Entity();
  auto& contacts = world_->GetPool<InContactWithCar>();
  if (!world_->GetPool<common::HumanComp>().Has(person) ||
      !world_->GetPool<CarComp>().Has(carEntity) || !contacts.Has(person)) {
    return;
  }
  // An exit from a car other than the recorded one leaves the record alone.
  if (contacts.Get(person).CarEntity == carEntity) contacts.Del(person);
}

// Time keeps growing while the speed checks fail, so after the threshold the person falls in the
// first run in which both are fast enough. A missing body skips its check and so counts as moving.
// The timer is not cleared here; the next Run does that through `lying_`.
void CarHitNpcSystem::Push(float dt) {
  auto& contacts = touching_.Pool<InContactWithCar>();
  for (int entity : touching_) {
    InContactWithCar& contact = contacts.Get(entity);
    contact.Time += dt;
    if (contact.Time < NpcPushRagdollTime) continue;
    const engine::physics::Rigidbody* body = contact.Rigidbody.Get();
    if (body && HorizontalSpeed(*body) < kPushedSpeed) continue;
    const engine::physics::Rigidbody* carBody = contact.CarRigidbody.Get();
    if (carBody && HorizontalSpeed(*carBody) < HitSpeed()) continue;
    KnockOver(entity);
  }
}

// An existing record keeps its Direction and Impulse, since only the times are written here; Enter
// fills those two in for a new ragdoll.
rag_doll::ActiveRagDollComp& CarHitNpcSystem::KnockOver(int person) {
  rag_doll::ActiveRagDollComp& knock =
      world_->GetPool<rag_doll::ActiveRagDollComp>().GetOrAdd(person);
  knock.Time = RagDollTime();
  auto& sleeps = world_->GetPool<common::SleepComp>();
  if (sleeps.Has(person)) sleeps.Del(person);
  sleeps.Add(person).Time = RagDollTime();
  return knock;
}

// Prefers the body stored on the entity and falls back to the one on its game object; the result
// is empty when neither exists, which Push accepts.
engine::scene::Ref<engine::physics::Rigidbody> CarHitNpcSystem::BodyOf(int entity) {
  auto& bodies = world_->GetPool<physics::RigidbodyComp>();
  if (bodies.Has(entity) && bodies.Get(entity).Rigidbody) return bodies.Get(entity).Rigidbody;
  auto& objects = world_->GetPool<common::GameObjectComp>();
  if (!objects.Has(entity)) return {};
  engine::scene::GameObject* go = objects.Get(entity).GameObject.Get();
  return go ? go->GetComponent<engine::physics::Rigidbody>()
            : engine::scene::Ref<engine::physics::Rigidbody>();
}

void CarHitNpcSystem::AddPanic(const glm::vec3& position) {
  auto& panic = world_->GetPool<movement::PanicCommandComp>().Add(world_->NewEntity());
  panic.Position = position;
  panic.Radius = config_ ? config_->PlayerConfig.ActRadius : 0.0f;
}

void DestructibleCollisionSystem::Run(engine::ecs::EcsSystems&) {
  auto& enters = enters_.Pool<physics::events::OnCollisionEnterEvent>();
  auto& destructors = world_->GetPool<CanDestructComp>();
  auto& requests = world_->GetPool<destruction::ApplyDestructionComp>();
  auto& destructibles = world_->GetPool<destruction::DestructibleComp>();
  auto& players = world_->GetPool<player::PlayerComp>();
  for (int entity : enters_) {
    const auto& event = enters.Get(entity);
    // The first contact point becomes the place of the cut, so an event without contacts is of no
    // use.
    if (!EcsPhysicsExtensions::IsValid(event) || event.Collision.ContactCount() == 0) continue;
    const int sender = event.SenderMonoEntity->Entity();
    const int other = event.ColliderMonoEntity->Entity();
    if (!destructors.Has(sender) || requests.Has(sender) || !destructibles.Has(other)) continue;
    // The player may break only what is marked PlayerInteractable; other destructors are not held
    // to that mark.
    if (players.Has(sender) && !destructibles.Get(other).PlayerInteractable) continue;
    ApplyDestruction(other, sender, event);
  }
}

void DestructibleCollisionSystem::ApplyDestruction(int target, int destructor,
                                                   const CollisionEventRecord& contact) {
  auto& requests = world_->GetPool<destruction::ApplyDestructionComp>();
  // One request per target: while one is pending, later impacts are dropped, even stronger ones.
  if (requests.Has(target) || contact.Collision.ContactCount() == 0) return;
  destruction::ApplyDestructionComp& request = requests.Add(target);
  request.Point = contact.Collision.GetContact(0).point;
  request.DestructorEntity = world_->PackEntity(destructor);
  const float speed = glm::length(contact.Collision.relativeVelocity);
  // The curve maps impact speed to cut radius; without a configuration the request is still made,
  // with radius 0.
  request.Radius = config_ ? config_->CarRelativeVelocityDestructionRadius.Evaluate(speed) : 0.0f;
}

}  // namespace tarnwell::core::ecs::car
