/*
 * Turns particle hits into explosion entities in the ECS world. Awake fetches the world from the
 * service locator, and each collision callback then reads the hits into a reused buffer and adds
 * one ExplosionComp per hit.
 */
#include "gameplay/combat/particle_collision_explosion_behaviour.h"

#include "core/services/service_locator.h"
#include "engine/ecs/ecs_world.h"
#include "engine/serial/fields.h"
#include "gameplay/combat/explosion_components.h"

namespace tarnwell::core::ecs::explosion {

void ParticleCollisionExplosionBehaviour::DeclareFields(
    engine::serial::Fields<ParticleCollisionExplosionBehaviour>& fields) {
  fields.Add("_particles", &ParticleCollisionExplosionBehaviour::_particles)
      .Add("_damage", &ParticleCollisionExplosionBehaviour::_damage)
      .Add("_impulse", &ParticleCollisionExplosionBehaviour::_impulse)
      .Add("_radius", &ParticleCollisionExplosionBehaviour::_radius)
      .Add("_onCollision", &ParticleCollisionExplosionBehaviour::_onCollision);
}

void ParticleCollisionExplosionBehaviour::Awake() {
  _collisionEvents.clear();
  ServiceLocator::TryGet(_world);
}

void ParticleCollisionExplosionBehaviour::OnParticleCollision(engine::scene::GameObject& other) {
  if (_particles && _radius > 0 && _world && _world->IsAlive()) {
    // Emptied first so that hits from an earlier callback cannot explode again. Three hits in one
    // callback make three entities, each with the full damage and radius.
    _collisionEvents.clear();
    _particles->GetCollisionEvents(other, _collisionEvents);
    auto& pool = _world->GetPool<ExplosionComp>();
    for (const auto& hit : _collisionEvents) {
      pool.Add(_world->NewEntity()) = {hit.intersection, static_cast<float>(_radius),
                                       static_cast<float>(_impulse), 0.0f,
                                       static_cast<float>(_damage)};
    }
  }
  // Outside the condition, so the editor callbacks run even when no explosion was made, for
  // instance with a radius of 0.
  _onCollision.Invoke();
}

}  // namespace tarnwell::core::ecs::explosion
