/*
 * Turns a critical hit into its outcome and clears up what the magnet has swallowed. Each Run
 * first takes the entities carrying ApplyCriticalDamageComp, sets up their flight, explosion or
 * death, marks them with IgnoreDestructionComp and removes the critical mark, so one hit is
 * handled once. A second loop then finishes entities carrying CollapseMagnetItemComp. The systems
 * call nothing on each other; work passes between them and the rest of the game through
 * components.
 */
#include "voxels/destruction/critical_damage_systems.h"

#include <vector>

#include "engine/scene/transform.h"
#include "voxels/engine/fracture/voxels_fracture_object.h"

namespace tarnwell::core::ecs::destruction {

namespace {

void Deactivate(const common::GameObjectComp& object) {
  if (auto* go = object.GameObject.Get()) go->SetActive(false);
}

// The scene world's generator; without one, the system's own fixed-seed generator.
engine::scene::Random& RandomOf(const engine::ecs::Custom<engine::scene::World>& scene,
                                engine::scene::Random& own) {
  return scene ? scene->GetRandom() : own;
}

// Returns the component already on the entity with its present values, or adds a new one, so
// callers must set the fields they rely on.
template <class T>
T& Ensure(engine::ecs::EcsWorld& world, int entity) {
  auto& pool = world.GetPool<T>();
  return pool.Has(entity) ? pool.Get(entity) : pool.Add(entity);
}

// The fallback is static because a reference to it is returned and has to outlive the call.
const configs::MagnetConfig& MagnetOf(const engine::ecs::Custom<configs::GameConfig>& config) {
  static const configs::MagnetConfig defaults;
  return config ? config->MagnetConfig : defaults;
}

}  // namespace

// Overwrites every field it uses, so an entity that already has a MagnetForceComp starts its
// flight afresh from Progress 0. The target size is relative to the current world scale: a scale
// of 2 with a configured factor of 0.1 gives 0.2. Without a transform the scale counts as 1.
void StartMagnet(engine::ecs::EcsWorld& world, int entity,
                 const engine::scene::Ref<engine::scene::Transform>& transform,
                 engine::ecs::EcsPackedEntity damager, const configs::MagnetConfig& config,
                 engine::scene::Random& random) {
  auto& magnet = Ensure<vulkrag::MagnetForceComp>(world, entity);
  magnet.Transform = transform;
  magnet.MagnetOwner = damager;
  const glm::vec3 scale = transform ? transform->LossyScale() : glm::vec3(1.0f);
  magnet.TargetScale = scale * config.MagnetObjectTargetScale;
  magnet.DistortionDirection = random.InsideUnitSphere();
  magnet.Speed = random.Range(config.SpeedMinMax.x, config.SpeedMinMax.y);
  magnet.Progress = 0;
}

void ApplyCriticalFractureDestructionSystem::Run(engine::ecs::EcsSystems&) {
  auto& critical = critical_.Pool<ApplyCriticalDamageComp>();
  auto& fractures = critical_.Pool<FractureComp>();
  for (int entity : critical_.Entities()) {
    engine::scene::Ref<engine::scene::Transform> transform;
    if (auto* object = fractures.Get(entity).FractureObject.Get())
      transform = engine::scene::Ref<engine::scene::Transform>(&object->GetTransform());
    // Damager is read from the critical component here, so this call has to come before the Del
    // below.
    StartMagnet(*world_, entity, transform, critical.Get(entity).Damager, MagnetOf(config_),
                RandomOf(scene_, random_));
    Ensure<physics::ActivateColliderComp>(*world_, entity).Disable = true;
    critical.Del(entity);
    Ensure<IgnoreDestructionComp>(*world_, entity);
  }
  auto& objects = swallowed_.Pool<common::GameObjectComp>();
  auto& done = swallowed_.Pool<vulkrag::CollapseMagnetItemComp>();
  for (int entity : swallowed_.Entities()) {
    Deactivate(objects.Get(entity));
    done.Del(entity);
  }
}

void ApplyCriticalCarDestructionSystem::Run(engine::ecs::EcsSystems&) {
  auto& critical = critical_.Pool<ApplyCriticalDamageComp>();
  for (int entity : critical_.Entities()) {
    // A plain Add is enough because critical_ excludes entities that already have CarExplodeComp.
    world_->GetPool<car::CarExplodeComp>().Add(entity);
    Ensure<IgnoreDestructionComp>(*world_, entity);
    critical.Del(entity);
  }
  auto& objects = swallowed_.Pool<common::GameObjectComp>();
  auto& done = swallowed_.Pool<vulkrag::CollapseMagnetItemComp>();
  for (int entity : swallowed_.Entities()) {
    Deactivate(objects.Get(entity));
    done.Del(entity);
  }
}

void ApplyCriticalDamageHumanSystem::Run(engine::ecs::EcsSystems&) {
  auto& critical = critical_.Pool<ApplyCriticalDamageComp>();
  auto& healths = world_->GetPool<health::HealthComp>();
  for (int entity : critical_.Entities()) {
    // Only the health value is set here; a human without HealthComp is still marked as ignored and
    // loses the critical mark.
    if (healths.Has(entity)) healths.Get(entity).Health = 0;
    Ensure<IgnoreDestructionComp>(*world_, entity);
    critical.Del(entity);
  }
  auto& done = swallowed_.Pool<vulkrag::CollapseMagnetItemComp>();
  for (int entity : swallowed_.Entities()) {
    // The swallowed human is handed over for unloading instead of being deactivated here; the
    // filter excludes UnloadComp, so the Add meets no existing one.
    world_->GetPool<optimization::UnloadComp>().Add(entity);
    done.Del(entity);
  }
}

void ApplyCriticalDamageMiscSystem::Run(engine::ecs::EcsSystems&) {
  auto& critical = critical_.Pool<ApplyCriticalDamageComp>();
  auto& objects = critical_.Pool<common::GameObjectComp>();
  for (int entity : critical_.Entities()) {
    StartMagnet(*world_, entity, objects.Get(entity).Transform, critical.Get(entity).Damager,
                MagnetOf(config_), RandomOf(scene_, random_));
    // The delay starts together with the magnet force; critical_ excludes both components, so a
    // further critical hit is not taken up while either is present.
    Ensure<vulkrag::MagnetDelayComp>(*world_, entity).Timer = 1;
    Ensure<IgnoreDestructionComp>(*world_, entity);
    critical.Del(entity);
  }
  auto& swallowedObjects = swallowed_.Pool<common::GameObjectComp>();
  for (int entity : swallowed_.Entities()) {
    Deactivate(swallowedObjects.Get(entity));
    // Deleting the entity removes CollapseMagnetItemComp with it, so no separate Del is needed.
    // The object is deactivated first because its reference lives on that entity.
    world_->DelEntity(entity);
  }
}

}  // namespace tarnwell::core::ecs::destruction
